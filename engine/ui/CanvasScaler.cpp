/*
 * Works out a canvas's scale from its size in pixels, and from that scale the area it lays out in.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFor(Vector2 pixelSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Guards the divisions and logarithms below against sizes that are zero or negative.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0) {
    return 1.0f;
  }
  if (screenMatchMode == ScreenMatchMode::Letterbox) {
    return std::min(pixelSize.x / referenceResolution.x, pixelSize.y / referenceResolution.y);
  }
  const float w = std::log2(pixelSize.x / referenceResolution.x);
  const float h = std::log2(pixelSize.y / referenceResolution.y);
  const float m = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms makes doubling and halving cancel out. With a 640x1136 reference,
  // 1280x1136 pixels and a match of 0.5, w is 1 and h is 0, giving 2^0.5, about 1.41.
  return std::exp2(w + (h - w) * m);
}

Rect CanvasScaler::LayoutRect(const Rect& screen) const {
  return LayoutRect(screen, ScaleFor(Vector2(screen.width, screen.height)));
}

Rect CanvasScaler::LayoutRect(const Rect& screen, float scale) const {
  if (!letterboxed() || referenceResolution.x <= 0 || referenceResolution.y <= 0) return screen;
  const float w = referenceResolution.x * scale, h = referenceResolution.y * scale;
  // Splits the leftover space evenly: 1280x1136 pixels at scale 1 leave a 640 wide box starting
  // 320 in.
  return Rect{screen.x + (screen.width - w) * 0.5f, screen.y + (screen.height - h) * 0.5f, w, h};
}

}  // namespace Engine
