/*
 * Polls mouse button 0 and feeds presses and releases to two separate pair timers, both reset to
 * the current time at Start.
 */
#include "game/actor/touch/DoubleClick.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

FL_TYPE(Frostline::Touch::DoubleClick)

namespace Frostline::Touch {

using Engine::Input;

void DoubleClick::Start() {
  presses_.Reset(Engine::Time::timeAsDouble());
  releases_.Reset(Engine::Time::timeAsDouble());
}

void DoubleClick::Update() {
  const double now = Engine::Time::timeAsDouble();
  // The timer is asked only on a frame with a press, so each call stands for one press.
  if (Input::GetMouseButtonDown(0) && presses_.Next(now)) _StreamDown.OnNext(Input::mousePosition());
  if (Input::GetMouseButtonUp(0) && releases_.Next(now)) _StreamUp.OnNext(Input::mousePosition());
}

}  // namespace Frostline::Touch
