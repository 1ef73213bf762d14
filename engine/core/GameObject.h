#pragma once
// A named object in a scene: tag, layer, active flag, a transform and its components in order.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // Creates an active root object in the world's active scene (Awake runs for components as added).
  static GameObject* Create(std::string name = "GameObject");
  // Creates an object whose transform is of type T (a RectTransform, for instance).
  template <class T>
  static GameObject* CreateWithTransform(std::string name);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  World* world() const { return world_; }

  const std::string& tag() const { return tag_; }
  // A new tag counts as a hierarchy change: tag lookups keep what they found until one.
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Marks scenery that never moves: its renderers join the static batches from their first frame
  // instead of after standing still for a while (moving it still ends its batch).
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool value) { isStatic_ = value; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Adds a component; on an object active in the hierarchy its Awake and OnEnable run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    BehaviourHooks::Note<T>(*raw);
    AttachComponent(std::move(owned));
    return raw;
  }
  // Adds a component created elsewhere (the type registry creates them by name).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // First active object with this name, or by slash-separated path from a root ("UI/Canvas/Heart").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  explicit GameObject(World& world, std::string name);
  void AttachComponent(std::unique_ptr<Component> component);

  World* world_ = nullptr;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isStatic_ = false;
  bool constructing_ = false;  // created while callbacks were suspended
  size_t storeIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->IsDestroying()) continue;
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
}

// Component forwarding helpers.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
