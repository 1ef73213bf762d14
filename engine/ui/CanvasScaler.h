#pragma once
// Sets its canvas's scale factor from the screen size: constant, or matching a reference resolution
// by width, height or a blend of both (factor 0 = width, 1 = height, in log space), or letterboxed:
// the whole reference layout at the largest scale that fits the screen, centred, the rest of the
// screen left to the 3D view. Letterboxing keeps every control on screen in any window shape.

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Letterbox = 1 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{640.0f, 1136.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize

  // Scale factor for a canvas covering this many pixels.
  float ScaleFor(Vector2 pixelSize) const;
  // The part of `screen` (pixels) the canvas lays out in: all of it, or when letterboxed the
  // centred box of the reference's shape.
  Rect LayoutRect(const Rect& screen) const;
  // The same with the scale ScaleFor gives for the screen's size, already at hand.
  Rect LayoutRect(const Rect& screen, float scale) const;
  bool letterboxed() const {
    return uiScaleMode == ScaleMode::ScaleWithScreenSize && screenMatchMode == ScreenMatchMode::Letterbox;
  }
};

}  // namespace Engine
