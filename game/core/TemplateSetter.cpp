/*
 * Instantiates the prefabs of _Lists in list order when the component awakes.
 */
#include "game/core/TemplateSetter.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"

namespace Frostline::Utility {

void TemplateSetter::Awake() {
  for (const auto& prefab : _Lists) {
    // An empty slot is skipped.
    if (prefab) Engine::Instantiate(*prefab);
  }
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::TemplateSetter)
