#pragma once
// A world-wide service driven by the frame loop (physics, streams, routines, tweens, rendering).
// The world calls each hook on all systems in ascending `order`; see docs/engine.md for the phases.

namespace Engine {

class Component;
class Behaviour;
class World;

class System {
 public:
  explicit System(int order = 0) : order_(order) {}
  virtual ~System() = default;
  int order() const { return order_; }

  // Phase 1-2: after input is polled and time advanced.
  virtual void OnFrameBegin() {}
  // Phase 4, per fixed step: after behaviours' FixedUpdate; then the physics step and its contacts.
  virtual void OnFixedUpdate() {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnPhysicsContacts() {}
  // Phase 5: after behaviours' Update (streams, delays, routines, tweens).
  virtual void OnUpdate() {}
  // Phase 6: after behaviours' LateUpdate.
  virtual void OnLateUpdate() {}
  // Phase 7: cameras and canvases, then behaviours' OnGUI, then OnPresent.
  virtual void OnRender() {}
  virtual void OnPresent() {}
  // Phase 8: end-of-frame work before the frame's destroys, then scene loads after them.
  virtual void OnEndOfFrame() {}
  virtual void OnSceneLoads() {}

  // Lifecycle notices, so systems can drop what they hold for a component.
  virtual void OnComponentDisabled(Component& /*c*/) {}
  virtual void OnComponentDestroyed(Component& /*c*/) {}

 private:
  friend class World;
  int order_;
};

}  // namespace Engine
