#pragma once
// A harmful level part: its hits carry the damage type set in content.

#include "game/actor/collision/Attacker.h"

namespace Frostline::App::Game::Collision {

class Damage : public Attacker {
 public:
  FL_FIELDS_BASE(Attacker, _DamageType)
  DamageType _DamageType = DamageType::Contact;

 protected:
  void Setup() override;
};

}  // namespace Frostline::App::Game::Collision
