#pragma once
// Scene loading by name or build index (content/Scenes/BuildList.json). A single load replaces
// every loaded scene (objects kept across loads, in the persistent scene, stay); an additive load
// adds one. LoadScene happens at the end of the current frame; the async forms complete at the end
// of a later frame. Unloading is asynchronous as well.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/ContentError.h"

namespace Engine {

class ContentStore;
class Prefab;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

struct BuildScene {
  int index = 0;
  std::string name;
  std::string file;  // content-relative
};

// The pending or finished load of one scene.
class SceneOperation : public AsyncOperation {
 public:
  explicit SceneOperation(std::string name) : name_(std::move(name)) {}
  const std::string& sceneName() const { return name_; }

 private:
  std::string name_;
};

class SceneLoader {
 public:
  SceneLoader(World& world, ContentStore& store);

  // The build list, read on first use; errors go to the store's error list.
  const std::vector<BuildScene>& buildList();
  const BuildScene* FindBuildScene(const std::string& name);
  const BuildScene* FindBuildScene(int index);
  void ReloadBuildList();
  // Reads the build list again on next use (after the store's root changed).
  void ForgetBuildList() { buildLoaded_ = false; }

  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
  // Loads now (tools and tests); nullptr with the error logged when the scene cannot be loaded.
  Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode, std::string* error = nullptr,
                      ContentErrors* errors = nullptr);

  Scene* activeScene() const;
  bool SetActiveScene(const std::string& name);
  int sceneCount() const;
  std::vector<std::string> loadedSceneNames() const;
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(const std::string& name) const;
  size_t pendingCount() const { return requests_.size(); }

  // End of frame (World's scene-load phase): runs the requests that are due.
  void ProcessRequests();

  // Called in every scene load after the scenes it replaces are gone and before the new scene's
  // objects are created (replays take and restore the world's state there). One observer; an
  // empty function removes it.
  using LoadObserver = std::function<void(const std::string& sceneName, LoadSceneMode mode)>;
  void SetLoadObserver(LoadObserver observer) { loadObserver_ = std::move(observer); }

 private:
  struct Request {
    bool unload = false;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    int64_t frame = 0;  // requested during this frame
    bool async = false;
    std::shared_ptr<SceneOperation> op;
  };
  bool Run(const Request& r, std::string& error);

  World& world_;
  ContentStore& store_;
  std::vector<std::shared_ptr<Prefab>> scenePrefabs_;  // of the loaded scenes
  std::vector<BuildScene> build_;
  bool buildLoaded_ = false;
  std::vector<Request> requests_;
  LoadObserver loadObserver_;
};

}  // namespace Engine
