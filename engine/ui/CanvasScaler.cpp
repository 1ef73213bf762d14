#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFor(Vector2 pixelSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0) {
    return 1.0f;
  }
  const float w = std::log2(pixelSize.x / referenceResolution.x);
  const float h = std::log2(pixelSize.y / referenceResolution.y);
  const float m = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(w + (h - w) * m);
}

}  // namespace Engine
