#pragma once
// Switches its object off when the run completes.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Gimmick {

class CompleteDisabler : public Engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
