/*
 * Answers a component's questions through its game object, and routes enable changes through the
 * world when there is one. Destroy hooks are only stored and removed here, in the order they were
 * added.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// An unattached component falls back to its own name; tag() and CompareTag() have no fallback and
// need a game object.
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : name_; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroying();
}

void Component::SetEnabledInternal(bool value) {
  if (enabled_ == value) return;
  if (gameObject_ && gameObject_->world()) {
    // The world makes the change, so enabled_ is not written here.
    gameObject_->world()->SetComponentEnabled(*this, value);
  } else {
    enabled_ = value;
  }
}

uint64_t Component::AddDestroyHook(std::function<void()> fn) {
  // One counter serves all components, so a handle is not reused and 0 is never given out.
  static uint64_t next = 1;
  const uint64_t handle = next++;
  destroyHooks_.emplace_back(handle, std::move(fn));
  return handle;
}

void Component::RemoveDestroyHook(uint64_t handle) {
  auto it = std::find_if(destroyHooks_.begin(), destroyHooks_.end(),
                         [handle](const auto& h) { return h.first == handle; });
  // An unknown or already removed handle does nothing.
  if (it != destroyHooks_.end()) destroyHooks_.erase(it);
}

}  // namespace Engine
