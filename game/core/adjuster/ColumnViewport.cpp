/*
 * Limits a camera to a centred column of the reference aspect when the window is wider than that.
 * ColumnFor computes the column as shares of the window, Apply gives it to the camera, and
 * ColumnSize offers the same column in whole pixels.
 */
#include "game/core/adjuster/ColumnViewport.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/ScreenUtility.h"

namespace Frostline::Utility::Adjuster {

Engine::Rect ColumnViewport::ColumnFor(float width, float height) {
  if (width <= 0.0f || height <= 0.0f || width / height <= ScreenUtility::ReferenceAspect) return {0.0f, 0.0f, 1.0f, 1.0f};
  // If ReferenceAspect were 0.5, a 2000 x 1000 window would give a share of 0.25 starting at x =
  // 0.375.
  const float share = height * ScreenUtility::ReferenceAspect / width;
  return {(1.0f - share) * 0.5f, 0.0f, share, 1.0f};
}

void ColumnViewport::ColumnSize(int& width, int& height) {
  // At least 1, so the clamp below has a valid range.
  const int w = std::max(1, Engine::Screen::width()), h = std::max(1, Engine::Screen::height());
  const Engine::Rect column = ColumnFor(static_cast<float>(w), static_cast<float>(h));
  width = std::clamp(static_cast<int>(std::lround(column.width * static_cast<float>(w))), 1, w);
  height = h;
}

void ColumnViewport::Awake() { Apply(); }

// Repeated each frame to follow window resizes and changes of the camera's target.
void ColumnViewport::LateUpdate() { Apply(); }

void ColumnViewport::Apply() {
  auto* camera = GetComponent<Engine::Camera>();
  if (!camera) return;
  const Engine::Rect want =
      camera->targetTexture
          ? Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}
          : ColumnFor(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
  camera->rect = want;
}

}  // namespace Frostline::Utility::Adjuster

FL_TYPE(Frostline::Utility::Adjuster::ColumnViewport)
