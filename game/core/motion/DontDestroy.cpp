/*
 * Makes its object a root on waking, then hands it to the current world to keep; with no world it
 * is only detached.
 */
#include "game/core/motion/DontDestroy.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Frostline::Utility {

void DontDestroy::Awake() {
  transform()->SetParent(nullptr, true);
  if (Engine::World* world = Engine::World::Current()) world->DontDestroyOnLoad(*gameObject());
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::DontDestroy)
