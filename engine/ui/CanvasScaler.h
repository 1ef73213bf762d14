#pragma once
// Sets its canvas's scale factor from the screen size: constant, or matching a reference resolution
// by width, height or a blend of both (factor 0 = width, 1 = height, in log space).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{640.0f, 1136.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize

  // Scale factor for a canvas covering this many pixels.
  float ScaleFor(Vector2 pixelSize) const;
};

}  // namespace Engine
