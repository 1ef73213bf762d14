#pragma once
// What the primary pointer points at, for the gesture components: the main camera's world point
// under it, and whether the first 2D collider under it belongs to a given object.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Frostline::Touch {

// The main camera's screen-to-world point of the pointer (all three coordinates); the pointer's
// pixels when there is no camera.
Engine::Vector3 PointerWorld();

// Casts the camera ray through the pointer as a 2D ray (its origin and direction on x and y).
// True when the first 2D collider hit belongs to `self`; `point` is then the hit point (x, y, 0).
bool HitOwn2D(const Engine::GameObject& self, Engine::Vector3& point);

// The pairing rule of double clicks and touches: with the gaps between successive events taken in
// sliding pairs, an event counts when the gap before it is at most `interval` and the gap before
// that was longer (a third quick event does not count again).
class QuickPair {
 public:
  explicit QuickPair(double interval) : interval_(interval) {}
  // Starts measuring the first gap at `now` (the component's start).
  void Reset(double now) {
    last_ = now;
    hasGap_ = false;
  }
  // Records an event at `now`; true when it completes a quick pair.
  bool Next(double now) {
    const double gap = now - last_;
    // A hair of tolerance: frame times summed in floating point miss exact gaps.
    const bool counts = hasGap_ && previousGap_ > interval_ + 1e-6 && gap <= interval_ + 1e-6;
    previousGap_ = gap;
    hasGap_ = true;
    last_ = now;
    return counts;
  }

 private:
  double interval_;
  double last_ = 0.0;
  double previousGap_ = 0.0;
  bool hasGap_ = false;
};

}  // namespace Frostline::Touch
