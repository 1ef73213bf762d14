#pragma once
// Drifts its rigid body along the object's forward direction at a constant speed, and removes the
// object after its lifetime. If the object can die, the drift stops at its death and physics takes
// over.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Frostline::App::Game::Gimmick {

class ConstantVelocity : public Engine::Behaviour {
 public:
  float _Speed = 1.0f;
  float _LifeTime = 10.0f;  // seconds
  FL_FIELDS(_Speed, _LifeTime)

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Rigidbody> body_;
};

}  // namespace Frostline::App::Game::Gimmick
