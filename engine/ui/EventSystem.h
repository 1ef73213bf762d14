#pragma once
// Routes the primary pointer (Engine::Input) to the UI each frame, before behaviours update: a press
// goes to the top-most raycast target; drags start past a small threshold and go to the first
// drag handler above the target; a click is sent at release when the release lands on the object
// that took the press. Added by UISystem::Install.

#include "engine/core/System.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class World;

class EventSystem : public System {
 public:
  explicit EventSystem(World& world) : System(-800), world_(&world) {}

  // The event system of the current world, or null.
  static EventSystem* current();
  // True when the pointer is over a raycast target of any canvas.
  static bool IsPointerOverGameObject();
  bool IsPointerOverUI() const;

  // Pixels the pointer must travel from the press before a drag begins.
  float pixelDragThreshold = 10.0f;
  bool enabled = true;

  // The pointer's state (valid while pressed; the last event's otherwise).
  const PointerEventData& pointer() const { return data_; }
  bool pressed() const { return pressed_; }

  // Delivering events. Execute sends to the handlers on `go` only; ExecuteHierarchy to the first
  // object from `go` up that has a handler and returns it; GetEventHandler finds that object.
  static bool Execute(EventTriggerType type, GameObject* go, PointerEventData& e);
  static GameObject* ExecuteHierarchy(EventTriggerType type, GameObject* go, PointerEventData& e);
  static GameObject* GetEventHandler(EventTriggerType type, GameObject* go);
  static bool HasHandler(EventTriggerType type, const GameObject& go);

  void OnFrameBegin() override;

 private:
  void Press(Vector2 p);
  void Move(Vector2 p);
  void Release(Vector2 p);
  GameObject* RaycastAt(Vector2 p, ICanvasCamera** camera) const;

  World* world_;
  PointerEventData data_;
  bool pressed_ = false;
};

}  // namespace Engine
