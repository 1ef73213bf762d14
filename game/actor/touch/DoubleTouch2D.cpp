/*
 * Polls mouse button 0 and lets only hits on this object's collider reach the pair timers.
 */
#include "game/actor/touch/DoubleTouch2D.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

FL_TYPE(Frostline::Touch::DoubleTouch2D)

namespace Frostline::Touch {

using Engine::Input;

void DoubleTouch2D::Start() {
  presses_.Reset(Engine::Time::timeAsDouble());
  releases_.Reset(Engine::Time::timeAsDouble());
}

void DoubleTouch2D::Update() {
  const double now = Engine::Time::timeAsDouble();
  Engine::Vector3 hit;
  // The hit test comes before the timer, so presses that miss do not count towards a pair.
  if (Input::GetMouseButtonDown(0) && HitOwn2D(*gameObject(), hit) && presses_.Next(now)) {
    // Reported where a fresh test at this second press hits.
    if (HitOwn2D(*gameObject(), hit)) {
      doubleDown_ = true;
      _StreamDown.OnNext(hit);
    }
  }
  // The flag is tested last so the timer also records the first release, which comes before the
  // second press sets the flag.
  if (Input::GetMouseButtonUp(0) && HitOwn2D(*gameObject(), hit) && releases_.Next(now) && doubleDown_) {
    doubleDown_ = false;
    if (HitOwn2D(*gameObject(), hit)) _StreamUp.OnNext(hit);
  }
}

}  // namespace Frostline::Touch
