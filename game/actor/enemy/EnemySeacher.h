#pragma once
// Looks for the skater while the action is Search: once she is within _Range on the ground
// plane, the enemy sets off (action Move).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Frostline::App::Game::Actor {

class Provider;

class EnemySeacher : public Engine::Behaviour {
 public:
  FL_FIELDS(_Range)
  float _Range = 10.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Provider* hub_ = nullptr;
  bool seen_ = false;
  Engine::Vector3 last_{0.0f};
};

}  // namespace Frostline::App::Game::Actor
