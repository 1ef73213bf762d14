#pragma once
// A component with an enabled switch and the per-frame callbacks.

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
  bool started_ = false;
  bool startQueued_ = false;
  size_t registryIndex_ = SIZE_MAX;
};

}  // namespace Engine
