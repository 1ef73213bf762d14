#pragma once
// Starts the skater moving each time play begins.

#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Actor {

class Inputter : public Engine::Behaviour {
 protected:
  void Awake() override;
};

}  // namespace Frostline::App::Game::Actor
