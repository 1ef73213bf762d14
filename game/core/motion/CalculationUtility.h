#pragma once
// Distances and directions on the ground plane (heights ignored), for things that chase the skater.

#include "engine/math/Math.h"

namespace Frostline::Utility {

struct CalculationUtility {
  // Whether a and b are within `range` of each other in the x-z plane.
  static bool IsRangeXZ(const Engine::Vector3& a, const Engine::Vector3& b, float range);
  // The unit vector from `from` towards `to` in the x-z plane (y = 0); zero when they coincide there.
  static Engine::Vector3 DirectionXZ(const Engine::Vector3& from, const Engine::Vector3& to);
};

}  // namespace Frostline::Utility
