#pragma once
// Scales a colour in place.

#include "engine/math/Color.h"

namespace Frostline::Ext {

struct ColorExtension {
  // r, g and b times v.
  static void ScalingRGB(Engine::Color& c, float v) {
    c.r *= v;
    c.g *= v;
    c.b *= v;
  }
  // r, g, b and a times v.
  static void Scaling(Engine::Color& c, float v) {
    ScalingRGB(c, v);
    c.a *= v;
  }
};

}  // namespace Frostline::Ext
