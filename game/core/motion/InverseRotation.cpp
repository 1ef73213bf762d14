/*
 * Resets world rotation to identity each frame, writing only when it differs.
 */
#include "game/core/motion/InverseRotation.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace Frostline::Utility {

void InverseRotation::Update() {
  // The quaternion's w comes first, so this is no rotation.
  const Engine::Quaternion none(1.0f, 0.0f, 0.0f, 0.0f);
  if (transform()->rotation() != none) transform()->SetRotation(none);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::InverseRotation)
