#pragma once
// The world's asset service: the content store, asynchronous loads (completed in the update phase
// of a later frame) and scene loading (at the end of the frame). Engine::Assets and Engine::Scenes
// are the short forms game code uses.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/ContentStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace Engine {

class World;

class AssetSystem : public System {
 public:
  explicit AssetSystem(World& world, std::string contentRoot = "");
  // The current world's service, added on first use. Hosts add it at start-up (Install) so that
  // it is never first added while the world walks its systems.
  static AssetSystem& Get();
  static AssetSystem* Find();
  static AssetSystem& Install(World& world, std::string contentRoot = "");

  // Serves another content tree from now on (tests and tools point it at fixtures).
  void SetContentRoot(std::string root) {
    store_.SetRoot(std::move(root));
    scenes_.ForgetBuildList();
  }
  ContentStore& store() { return store_; }
  SceneLoader& scenes() { return scenes_; }

  // Loads on a later frame; the owner's release is registered when the load completes.
  template <class T>
  std::shared_ptr<LoadTask<T>> LoadAsync(const std::string& key, Object* owner) {
    auto task = std::make_shared<LoadTask<T>>(key);
    Ref<Object> ownerRef(owner);
    const bool hadOwner = owner != nullptr;
    Queue([this, task, ownerRef, hadOwner] {
      std::string error;
      std::shared_ptr<T> asset = store_.LoadShared<T>(task->key(), &error);
      if (!asset) {
        task->Finish(error);
        return;
      }
      store_.Retain(task->key());
      store_.ReleaseWhenDestroyed(task->key(), hadOwner ? ownerRef.Get() : nullptr);
      task->SetResult(std::move(asset));
      task->Finish();
    });
    return task;
  }
  size_t pendingLoads() const { return pending_.size(); }

  void OnUpdate() override;
  void OnSceneLoads() override;

 private:
  void Queue(std::function<void()> run);
  struct Pending {
    int64_t frame;
    std::function<void()> run;
  };
  World& world_;
  ContentStore store_;
  SceneLoader scenes_;
  std::vector<Pending> pending_;
  std::vector<Pending> running_;
};

// Loads through the current world's content store.
namespace Assets {
template <class T>
std::shared_ptr<T> Load(const std::string& key, Object* owner, std::string* error = nullptr) {
  return AssetSystem::Get().store().Load<T>(key, owner, error);
}
template <class T>
std::shared_ptr<LoadTask<T>> LoadAsync(const std::string& key, Object* owner) {
  return AssetSystem::Get().LoadAsync<T>(key, owner);
}
}  // namespace Assets

// Scene loading on the current world.
namespace Scenes {
inline SceneLoader& Loader() { return AssetSystem::Get().scenes(); }
inline void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
  Loader().LoadScene(name, mode);
}
inline std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                      LoadSceneMode mode = LoadSceneMode::Single) {
  return Loader().LoadSceneAsync(name, mode);
}
inline std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name) {
  return Loader().UnloadSceneAsync(name);
}
}  // namespace Scenes

}  // namespace Engine
