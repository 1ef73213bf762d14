/*
 * Ground-plane range test and direction, both worked out from x and z alone.
 */
#include "game/core/motion/CalculationUtility.h"

#include <glm/geometric.hpp>


namespace Frostline::Utility {

bool CalculationUtility::IsRangeXZ(const Engine::Vector3& a, const Engine::Vector3& b, float range) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  // Comparing squares saves a root; the edge counts as in range: offsets 3 and 4 with range 5 give
  // 25 <= 25.
  return dx * dx + dz * dz <= range * range;
}

Engine::Vector3 CalculationUtility::DirectionXZ(const Engine::Vector3& from, const Engine::Vector3& to) {
  const Engine::Vector3 d(to.x - from.x, 0.0f, to.z - from.z);
  const float len = glm::length(d);
  return len > 0.0f ? d / len : Engine::Vector3(0.0f);
}

}  // namespace Frostline::Utility
