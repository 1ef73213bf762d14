#pragma once
// Chases the skater while the action is Move: turns towards her at _RotSpeed x pi rad/s, walks at
// _MoveSpeed, and attacks once she is within _CheckDistance on the ground plane.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Actor {

class Provider;

class EnemyMoverToPlayer : public Engine::Behaviour {
 public:
  FL_FIELDS(_CheckDistance, _MoveSpeed, _RotSpeed)
  float _CheckDistance = 1.0f;
  float _MoveSpeed = 1.0f;
  float _RotSpeed = 1.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Provider* hub_ = nullptr;
};

}  // namespace Frostline::App::Game::Actor
