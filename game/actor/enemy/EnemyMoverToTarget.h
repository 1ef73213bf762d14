#pragma once
// Walks to a set point while the action is Move (the target's position when this first runs);
// within 0.5 of it the enemy stops and stands (action None).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Frostline::App::Game::Actor {

class Provider;

class EnemyMoverToTarget : public Engine::Behaviour {
 public:
  static constexpr float ArriveDistance = 0.5f;

  FL_FIELDS(_Target, _MoveSpeed, _RotSpeed)
  Engine::Ref<Engine::Transform> _Target;
  float _MoveSpeed = 1.0f;
  float _RotSpeed = 1.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Provider* hub_ = nullptr;
  bool hasPoint_ = false;
  Engine::Vector3 point_{0.0f};
};

}  // namespace Frostline::App::Game::Actor
