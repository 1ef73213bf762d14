#pragma once
// What an actor is doing. Any writer may set any action; the last write wins.

#include <cstdint>

namespace Frostline::App::Game::Actor {

enum class Action : int32_t {
  None = 0,
  Move = 1,       // skating along the course (walking, for an enemy)
  Combo = 2,      // the jump between the two gates of a combo pair
  Attack = 3,     // enemy attacking
  Search = 4,     // enemy looking for its target
  Damage = 5,     // knock-back
  Damage2 = 6,    // fall
  GoalJump = 7,   // the stepped jump through the goal
  Finish = 8,     // final turn after the goal
  SlopeJump = 9,  // jump along a height curve
  Max = 10
};

}  // namespace Frostline::App::Game::Actor
