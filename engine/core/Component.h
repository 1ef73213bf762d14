#pragma once
// A part of a game object. Lifecycle callbacks are sent by the world (see docs/engine.md):
// Awake once when the object is first active in the hierarchy, OnEnable / OnDisable on every
// activation change, OnDestroy when it is destroyed (only if Awake ran).

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class ComponentTypes;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Enabled flag; only components with an enabled switch (behaviours, colliders, renderers) expose
  // a setter. A component gets OnEnable only while enabled and active in the hierarchy.
  bool enabled() const { return enabled_; }
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs `fn` when this component is destroyed, after OnDestroy (subscriptions bound to it use this).
  // Returns a handle for RemoveDestroyHook.
  uint64_t AddDestroyHook(std::function<void()> fn);
  void RemoveDestroyHook(uint64_t handle);

  // Creation order across the world, used to order Start calls.
  uint64_t creationSequence() const { return GetInstanceID(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  void SetEnabledInternal(bool value);

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentTypes;
  static constexpr uint32_t kNoTypeClass = UINT32_MAX;
  uint32_t typeClass_ = kNoTypeClass;  // the most-derived class's id in ComponentTypes
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableSent_ = false;  // OnEnable sent and no OnDisable since
  std::vector<std::pair<uint64_t, std::function<void()>>> destroyHooks_;
};

}  // namespace Engine
