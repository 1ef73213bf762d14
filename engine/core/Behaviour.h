#pragma once
// A component with an enabled switch and the per-frame callbacks.

#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"

namespace Engine {

class Collider;
class Collision;
class Collider2D;

class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  void SetEnabled(bool value) { SetEnabledInternal(value); }
  bool started() const { return started_; }

  // The per-frame hooks a class overrides; the frame loop calls a hook only on behaviours that
  // have it. Components made by AddComponent<T> or by the type registry learn theirs from their
  // class; any other gets all of them.
  enum Hook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8, kAllHooks = 15 };
  uint8_t hooks() const { return hooks_; }

 protected:
  friend class World;
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  // Immediate overlay drawing, after the cameras and canvases.
  virtual void OnGUI() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 public:
  // Physics messages; public so the physics module can deliver them.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  virtual void OnCollisionStay(Collision& /*collision*/) {}
  virtual void OnCollisionExit(Collision& /*collision*/) {}
  // Animation events reaching behaviours on the animated object.
  virtual void OnAnimationEvent(const std::string& /*function*/, const std::string& /*argument*/) {}

 private:
  friend struct BehaviourHooks;
  static constexpr int kHookCount = 4;
  bool started_ = false;
  bool startQueued_ = false;
  uint8_t hooks_ = kAllHooks;
  size_t registryIndex_ = SIZE_MAX;
  size_t phaseIndex_[kHookCount] = {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

// Which hooks a class overrides, read from its type: a hook is missing only when naming it in T
// finds Behaviour's own empty one (an override that is private or ambiguous counts as present).
struct BehaviourHooks {
  template <class T>
  static constexpr uint8_t Of() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
      return 0;
    } else {
      uint8_t mask = 0;
      if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; }) {
        mask |= Behaviour::kFixedUpdate;
      }
      if (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; }) {
        mask |= Behaviour::kUpdate;
      }
      if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; }) {
        mask |= Behaviour::kLateUpdate;
      }
      if (!requires { requires std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>; }) {
        mask |= Behaviour::kOnGUI;
      }
      return mask;
    }
  }
  // Records T's hooks on a component that was just made as a T.
  template <class T>
  static void Note(Component& c) {
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(c).hooks_ = Of<T>();
  }
};

}  // namespace Engine
