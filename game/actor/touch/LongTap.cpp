#include "game/actor/touch/LongTap.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

FL_TYPE(Frostline::Touch::LongTap)

namespace Frostline::Touch {

using Engine::Input;

void LongTap::Update() {
  const double now = Engine::Time::timeAsDouble();
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = true;
    pressedAt_ = now;
    return;
  }
  if (!pressed_) return;
  if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
    pressed_ = false;
    return;
  }
  // A small tolerance: frame times summed in floating point land a hair short of the threshold.
  if (now - pressedAt_ >= _ThresholdSenconds - 1e-6) _Stream.OnNext(Input::mousePosition());
}

}  // namespace Frostline::Touch
