#pragma once
// Scene-wide lighting values that are not a component.

#include "engine/math/Color.h"

namespace Engine {

struct RenderSettings {
  // Added to every lit surface.
  static Color& ambientLight() {
    static Color ambient(0.35f, 0.35f, 0.4f, 1.0f);
    return ambient;
  }
};

}  // namespace Engine
