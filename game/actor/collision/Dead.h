#pragma once
// A deadly level part: its hits are always Death.

#include "game/actor/collision/Attacker.h"

namespace Frostline::App::Game::Collision {

class Dead : public Attacker {
 protected:
  void Setup() override;
};

}  // namespace Frostline::App::Game::Collision
