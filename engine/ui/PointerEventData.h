#pragma once
// The state of the primary pointer as the event system hands it to handlers.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CameraProjection.h"

namespace Engine {

struct PointerEventData {
  Vector2 position{0.0f};                 // pixels, origin bottom left
  Vector2 delta{0.0f};                    // movement since the last event
  Vector2 pressPosition{0.0f};            // where the press began
  Ref<GameObject> pointerCurrentRaycast;  // the target under the pointer at this event
  Ref<GameObject> pointerPress;           // the object that took the press (or will take the click)
  Ref<GameObject> rawPointerPress;        // the target hit at the press
  Ref<GameObject> pointerDrag;            // the object receiving drag events
  Ref<ICanvasCamera> pressEventCamera;    // camera of the pressed canvas (empty for overlays)
  bool dragging = false;
  bool eligibleForClick = false;
  // Cleared by an InitializePotentialDrag handler to start dragging at once (sliders do).
  bool useDragThreshold = true;
  float clickTime = 0.0f;

  // The camera to convert this event's points with (null for overlay canvases).
  ICanvasCamera* eventCamera() const { return pressEventCamera.Get(); }
};

}  // namespace Engine
