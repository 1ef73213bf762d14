/*
 * Turns primary-button frames into drag start, move and end events at PointerWorld's point;
 * pressed_ ties each end to an earlier press, and press and release frames send no move event.
 */
#include "game/actor/touch/Drag2DNoCollider.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "game/actor/touch/PointerPick.h"

FL_TYPE(Frostline::Touch::Drag2DNoCollider)

namespace Frostline::Touch {

using Engine::Input;

void Drag2DNoCollider::Update() {
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  if (pressed_ && !down && !up && Input::GetMouseButton(0)) _StreamDrag.OnNext(PointerWorld());
  if (down) {
    pressed_ = true;
    _StreamDragStart.OnNext(PointerWorld());
  }
  if (up && pressed_) {
    _StreamDragEnd.OnNext(PointerWorld());
    pressed_ = false;
  }
}

}  // namespace Frostline::Touch
