#pragma once
// Pushes the rigid body on its object with a constant force in the body's own frame every physics step.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace Frostline::App::Game::Gimmick {

class RigidForceRelative : public Engine::Behaviour {
 public:
  Engine::Vector3 _Force{0.0f};
  FL_FIELDS(_Force)

 protected:
  void Start() override { body_ = GetComponent<Engine::Rigidbody>(); }
  void FixedUpdate() override {
    if (Engine::Rigidbody* body = body_.Get()) body->AddRelativeForce(_Force);
  }

 private:
  Engine::Ref<Engine::Rigidbody> body_;
};

}  // namespace Frostline::App::Game::Gimmick
