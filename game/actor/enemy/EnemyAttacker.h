#pragma once
// An enemy's attack: a deadly hit through its attack collider, which is switched on only when the
// action becomes Attack (and off again when the enemy dies). While attacking it keeps facing the
// skater.

#include "game/actor/collision/Attacker.h"

namespace Frostline::App::Game::Actor {

class Provider;

class EnemyAttacker : public Collision::Attacker {
 protected:
  void Setup() override;
  void Update() override;

 private:
  void SetColliderEnabled(bool on);
  Provider* hub_ = nullptr;
};

}  // namespace Frostline::App::Game::Actor
