/*
 * Turns presses, moves and lifts into pointer events, remembering the last position for the lift.
 */
#include "app/Finger.h"

#include "engine/core/Input.h"

namespace Frostline {

void Finger::Press(Engine::Vector2 at) {
  // Must come before position_ changes, so the old press is lifted where it was.
  if (held_) Release();
  position_ = at;
  held_ = true;
  input_.PushPointerDown(at);
}

void Finger::MoveTo(Engine::Vector2 to) {
  position_ = to;
  input_.PushPointerMove(to);
}

void Finger::Release() {
  if (!held_) return;
  held_ = false;
  tapping_ = false;
  input_.PushPointerUp(position_);
}

void Finger::Tap(Engine::Vector2 at) {
  Press(at);
  tapping_ = true;
}

bool Finger::Step() {
  if (!tapping_) return false;
  Release();
  return true;
}

}  // namespace Frostline
