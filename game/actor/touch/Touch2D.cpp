/*
 * Sends touch-down and touch-up for this object by testing the pointer with HitOwn2D at the press
 * and again at the release; pressed_ carries the first result over to the second test.
 */
#include "game/actor/touch/Touch2D.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "game/actor/touch/PointerPick.h"

FL_TYPE(Frostline::Touch::Touch2D)

namespace Frostline::Touch {

using Engine::Input;

void Touch2D::Update() {
  Engine::Vector3 hit;
  if (Input::GetMouseButtonDown(0) && HitOwn2D(*gameObject(), hit)) {
    pressed_ = true;
    _StreamTouchDown.OnNext(hit);
  }
  if (Input::GetMouseButtonUp(0)) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && HitOwn2D(*gameObject(), hit)) _StreamTouchUp.OnNext(hit);
  }
}

}  // namespace Frostline::Touch
