#pragma once
// How a force or torque passed to a rigid body is interpreted.

#include <cstdint>

namespace Engine {

enum class ForceMode : int32_t {
  Force = 0,           // continuous, mass-dependent (N); applied over the next step
  Acceleration = 5,    // continuous, ignores mass (m/s^2)
  Impulse = 1,         // instant, mass-dependent (N s)
  VelocityChange = 2,  // instant, ignores mass (m/s)
};

// Axes a rigid body may not move or turn along (bit flags, combine with |).
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

enum class RigidbodyInterpolation : int32_t { None = 0, Interpolate = 1 };

}  // namespace Engine
