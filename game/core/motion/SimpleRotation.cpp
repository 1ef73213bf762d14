/*
 * Adds a small turn to the local rotation each frame, scaled by frame time.
 */
#include "game/core/motion/SimpleRotation.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Frostline::Utility {

void SimpleRotation::Update() {
  if (_Axis == Engine::Vector3(0.0f)) return;
  const Engine::Quaternion turn = Engine::Quat::AngleAxis(_Speed * Engine::Time::deltaTime(), _Axis);
  // Multiplying on the right makes `_Axis` an axis of the object itself, not of its parent.
  transform()->SetLocalRotation(transform()->localRotation() * turn);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::SimpleRotation)
