#pragma once
// Makes its rigid body fall at a multiple of normal gravity.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Frostline::Utility {

class Gravity : public Engine::Behaviour {
 public:
  float _GravityRate = 1.0f;
  FL_FIELDS(_GravityRate)

 protected:
  void Start() override { body_ = GetComponent<Engine::Rigidbody>(); }
  void FixedUpdate() override;

 private:
  Engine::Ref<Engine::Rigidbody> body_;
};

}  // namespace Frostline::Utility
