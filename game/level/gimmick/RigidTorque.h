#pragma once
// Turns the rigid body on its object with a constant world-space torque every physics step.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace Frostline::App::Game::Gimmick {

class RigidTorque : public Engine::Behaviour {
 public:
  Engine::Vector3 _Torque{0.0f};
  FL_FIELDS(_Torque)

 protected:
  void Start() override { body_ = GetComponent<Engine::Rigidbody>(); }
  void FixedUpdate() override {
    if (Engine::Rigidbody* body = body_.Get()) body->AddTorque(_Torque);
  }

 private:
  Engine::Ref<Engine::Rigidbody> body_;
};

}  // namespace Frostline::App::Game::Gimmick
