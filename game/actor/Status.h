#pragma once
// An actor's life state.

#include <cstdint>

namespace Frostline::App::Game::Actor {

enum class Status : int32_t {
  Init = 0,  // set up, not yet running
  Fine = 1,  // alive: every movement and animation update requires it
  Dead = 2,  // out of the game; for the skater the stage ends
  Max = 3
};

}  // namespace Frostline::App::Game::Actor
