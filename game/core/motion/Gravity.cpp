/*
 * Adds the difference from normal gravity on each physics step.
 */
#include "game/core/motion/Gravity.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"

namespace Frostline::Utility {

void Gravity::FixedUpdate() {
  Engine::Rigidbody* body = body_.Get();
  if (!body || _GravityRate == 1.0f) return;
  // A rate of 1.5 adds half of gravity again, and 0 cancels it; Acceleration mode makes this
  // independent of mass.
  body->AddForce((_GravityRate - 1.0f) * Engine::Physics::gravity(), Engine::ForceMode::Acceleration);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::Gravity)
