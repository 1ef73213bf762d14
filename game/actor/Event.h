#pragma once
// One-off happenings of an actor (no current value: repeats count, late observers get nothing).

#include <cstdint>

namespace Frostline::App::Game::Actor {

enum class Event : int32_t {
  None = 0,
  PoseSuccess = 1,          // a gate matched by the pose
  PoseSuccessRewarded = 2,  // a matched gate that pays out, or a slope jump's height point
  Spin = 3,                 // the fever spin begins
  SpinEnd = 4,              // the spin ends
  Heart = 5,                // a heart was collected
  Diamond = 6,              // a diamond was collected
  Max = 7
};

}  // namespace Frostline::App::Game::Actor
