#pragma once
// Where a point lies along a line.

#include "engine/math/Mathf.h"

namespace Frostline::Ext {

struct Vector3Ext {
  // dot(value - a, b - a) / dot(b - a, b - a): 0 at a, 1 at b, unclamped.
  static float InverseLerp(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& value) {
    return Engine::Vec3::InverseLerp(a, b, value);
  }
};

}  // namespace Frostline::Ext
