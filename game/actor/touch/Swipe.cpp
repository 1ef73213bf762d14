/*
 * Classifies a press and its release by time, then distance, then larger axis, and sends at most
 * one event for the pair, at the release.
 */
#include "game/actor/touch/Swipe.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

FL_TYPE(Frostline::Touch::Swipe)

namespace Frostline::Touch {

using Engine::Input;

void Swipe::Update() {
  const double now = Engine::Time::timeAsDouble();
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = true;
    pressedAt_ = now;
    pressedPos_ = Input::mousePosition();
  }
  if (!Input::GetMouseButtonUp(0) || !pressed_) return;
  pressed_ = false;
  if (now - pressedAt_ > ThresholdSenconds + 1e-6) return;
  const Engine::Vector3 release = Input::mousePosition();
  // From the release back to the press: a move to the right gives a negative x.
  const Engine::Vector3 v = pressedPos_ - release;
  // Squared lengths spare a square root: with a threshold of 100, a move of (60, 80) gives 10000,
  // which is not below 10000, so it is a swipe.
  if (v.x * v.x + v.y * v.y + v.z * v.z < ThresholdDistance * ThresholdDistance) {
    _StreamTap.OnNext(release);
    return;
  }
  if (std::abs(v.x) >= std::abs(v.y)) {
    (v.x >= 0.0f ? _StreamLeft : _StreamRight).OnNext(Engine::Unit{});
  } else {
    (v.y >= 0.0f ? _StreamDown : _StreamUp).OnNext(Engine::Unit{});
  }
}

}  // namespace Frostline::Touch
