#pragma once
// When the enemy's ragdoll goes limp, its bodies are thrown back and up, away from where it faced.

#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Actor {

class EnemyCollider : public Engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Actor
