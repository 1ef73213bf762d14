#pragma once
// A standing enemy watches the skater: it starts facing the world's back (0, 0, -1) and, while
// its action is None, turns to look at her on the ground plane whenever she or it moves.

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Frostline::App::Game::Actor {

class Provider;

class EnemyLookAt : public Engine::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  Provider* hub_ = nullptr;
  bool seen_ = false;
  Engine::Vector3 lastHer_{0.0f}, lastSelf_{0.0f};
};

}  // namespace Frostline::App::Game::Actor
