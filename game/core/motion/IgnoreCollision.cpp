/*
 * Registers the pair with the physics system once at start, and does nothing unless both colliders
 * are set.
 */
#include "game/core/motion/IgnoreCollision.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/Physics.h"

namespace Frostline::Utility {

void IgnoreCollision::Start() {
  if (_Collider0 && _Collider1) Engine::Physics::IgnoreCollision(*_Collider0.Get(), *_Collider1.Get());
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::IgnoreCollision)
