/*
 * Gathers the colliders of both subtrees once at start and ignores each cross pair; colliders
 * added later are not covered.
 */
#include "game/core/motion/IgnoreCollisionGroup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Frostline::Utility {

void IgnoreCollisionGroup::Start() {
  if (!_Object0 || !_Object1) return;
  const auto first = _Object0->GetComponentsInChildren<Engine::Collider>(true);
  const auto second = _Object1->GetComponentsInChildren<Engine::Collider>(true);
  for (Engine::Collider* a : first) {
    for (Engine::Collider* b : second) {
      // The subtrees may overlap, so a collider can meet itself here and is skipped.
      if (a != b) Engine::Physics::IgnoreCollision(*a, *b);
    }
  }
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::IgnoreCollisionGroup)
