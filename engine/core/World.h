#pragma once
// The world: loaded scenes, every live object, the systems and the frame loop.
// One world is current at a time (the newest one created); static engine accessors read it.

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace Engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // --- Frame loop ------------------------------------------------------------------------------
  // Runs one frame with this much unscaled time passed since the last one.
  void Frame(double unscaledDelta);
  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  bool inFrame() const { return inFrame_; }

  // --- Systems ---------------------------------------------------------------------------------
  // Adds a system. One added while systems are being called joins from the next phase on.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    systemCache_.clear();
    T& ref = *owned;
    if (systemLoopDepth_ > 0) {
      pendingSystems_.push_back(std::move(owned));
    } else {
      InsertSystem(std::move(owned));
    }
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    // Systems come once and stay, and the frame asks for a few of them per object drawn or heard:
    // each answer (none too) is kept until the next system is added.
    const void* key = &SystemKey<T>::id;
    for (const SystemSlot& slot : systemCache_) {
      if (slot.key == key) return static_cast<T*>(slot.system);
    }
    T* found = nullptr;
    for (const auto& s : systems_) {
      if ((found = dynamic_cast<T*>(s.get()))) break;
    }
    if (!found) {
      for (const auto& s : pendingSystems_) {
        if ((found = dynamic_cast<T*>(s.get()))) break;
      }
    }
    systemCache_.push_back(SystemSlot{key, found});
    return found;
  }
  template <class T, class... Args>
  T& GetOrAddSystem(Args&&... args) {
    if (T* t = GetSystem<T>()) return *t;
    return AddSystem<T>(std::forward<Args>(args)...);
  }

  // --- Scenes ----------------------------------------------------------------------------------
  Scene& CreateScene(std::string name, int buildIndex = -1);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  // Objects kept across scene loads live here; it is never unloaded.
  Scene& persistentScene() { return *persistent_; }
  // Loaded scenes, in load order (the persistent scene is not counted).
  std::vector<Scene*> loadedScenes() const;
  int sceneCount() const;
  // The index-th loaded scene in load order (no copy of the list, for scans that must not allocate).
  Scene* GetSceneAt(int index) const { return scenes_[static_cast<size_t>(index)].get(); }
  Scene* GetSceneByName(const std::string& name) const;
  // Destroys every object of the scene now and forgets the scene.
  void UnloadSceneImmediate(Scene& scene);
  // Moves a root object into the persistent scene.
  void DontDestroyOnLoad(GameObject& go);
  void MoveToScene(GameObject& go, Scene& scene);

  // --- Objects ---------------------------------------------------------------------------------
  GameObject* CreateGameObject(std::string name, Scene* scene = nullptr,
                               std::unique_ptr<Transform> transform = nullptr);
  // While construction is suspended, new objects and components get no callbacks; ResumeCallbacks
  // then activates each given root as if it had just been created (instantiation uses this).
  void SuspendCallbacks() { ++suspend_; }
  void ResumeCallbacks();
  bool callbacksSuspended() const { return suspend_ > 0; }
  // Runs Awake / OnEnable for a tree that became active (used after a suspended construction).
  void ActivateTree(GameObject& root);

  void Destroy(Object* obj);
  void DestroyImmediate(Object* obj);
  size_t objectCount() const { return objects_.size(); }
  // Changes whenever the set or order of objects and components could have changed (objects
  // created or destroyed, components added or removed, reparenting, sibling order, scenes), so a
  // caller can keep what a world scan found until it changes.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  size_t behaviourCount() const;

  // Visits each object of the loaded scenes (persistent first), depth first in sibling order.
  // The visitor returns false to stop.
  template <class Fn>
  void ForEachObject(Fn&& fn, bool includeInactive) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
          if (T* t = go.GetComponent<T>()) {
            found = t;
            return false;
          }
          return true;
        },
        includeInactive);
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& go) {
          for (const auto& c : go.components()) {
            if (c->IsDestroying()) continue;
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
          }
          return true;
        },
        includeInactive);
    return out;
  }

  // --- Application events ----------------------------------------------------------------------
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Scene;
  // Versions are unique across worlds, so one read from an earlier world never matches.
  void NoteHierarchyChange() { hierarchyVersion_ = ++versionSource_; }
  static inline uint64_t versionSource_ = 0;

  // Lifecycle plumbing.
  void OnComponentAttached(Component& c);
  void SetComponentEnabled(Component& c, bool value);
  void PropagateActive(GameObject& go);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void QueueStart(Behaviour& b);
  void RunPendingStarts();
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void ReleaseComponent(Component& c);
  void ProcessDestroys();
  void CompactRegistry();
  void RemoveObjectFromStore(GameObject& go);

  template <class Fn>
  static bool VisitTree(GameObject& go, Fn& fn, bool includeInactive);
  // Calls fn on the started, active and enabled behaviours listed for hook (a Behaviour::Hook bit index).
  template <class Fn>
  void ForEachWithHook(int hook, Fn&& fn);
  // Calls fn on every system in order; the list cannot change while it runs.
  template <class Fn>
  void ForEachSystem(Fn&& fn) {
    if (systemLoopDepth_ == 0) MergePendingSystems();
    ++systemLoopDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
    --systemLoopDepth_;
  }
  // Lifecycle notices reach pending systems too, so none keeps a pointer to a dead component.
  template <class Fn>
  void NotifySystems(Fn&& fn) {
    ++systemLoopDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
    for (size_t i = 0; i < pendingSystems_.size(); ++i) fn(*pendingSystems_[i]);
    --systemLoopDepth_;
  }
  void InsertSystem(std::unique_ptr<System> system);
  void MergePendingSystems();

  TimeState time_;
  InputState input_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::unique_ptr<System>> pendingSystems_;
  template <class T>
  struct SystemKey {
    static constexpr char id = 0;
  };
  struct SystemSlot {
    const void* key;
    void* system;
  };
  mutable std::vector<SystemSlot> systemCache_;
  int systemLoopDepth_ = 0;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // creation order; holes are compacted between frames
  size_t behaviourHoles_ = 0;
  // Per hook (FixedUpdate, Update, LateUpdate, OnGUI): the behaviours whose class has it, in
  // creation order, with holes compacted together with the registry's.
  std::vector<Behaviour*> phases_[Behaviour::kHookCount];
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> startBatch_;
  std::vector<std::pair<Object*, std::shared_ptr<Lifeline>>> pendingDestroy_;
  std::vector<std::pair<Object*, std::shared_ptr<Lifeline>>> destroyBatch_;
  std::vector<GameObject*> suspendedRoots_;
  int suspend_ = 0;
  int iterating_ = 0;
  uint64_t hierarchyVersion_ = ++versionSource_;
  bool inFrame_ = false;
  World* previous_ = nullptr;
};

template <class Fn>
bool World::VisitTree(GameObject& go, Fn& fn, bool includeInactive) {
  if (go.IsDestroying()) return true;
  if (!includeInactive && !go.activeInHierarchy()) return true;
  if (!fn(go)) return false;
  for (Transform* child : go.transform()->children()) {
    if (!VisitTree(*child->gameObject(), fn, includeInactive)) return false;
  }
  return true;
}

template <class Fn>
void World::ForEachObject(Fn&& fn, bool includeInactive) const {
  for (GameObject* root : persistent_->GetRootGameObjects()) {
    if (!VisitTree(*root, fn, includeInactive)) return;
  }
  for (const auto& scene : scenes_) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (!VisitTree(*root, fn, includeInactive)) return;
    }
  }
}

// Familiar free-standing queries over the current world.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  World* w = World::Current();
  return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  World* w = World::Current();
  return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
GameObject* GameObject::CreateWithTransform(std::string name) {
  return World::Current()->CreateGameObject(std::move(name), nullptr, std::make_unique<T>());
}

}  // namespace Engine
