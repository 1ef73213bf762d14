/*
 * Multiplies a camera's orthographic size or field of view by a factor for the screen's shape, and
 * remembers that factor for the next change.
 */
#include "game/core/adjuster/CameraSize.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/ScreenUtility.h"

namespace Frostline::Utility::Adjuster {

void CameraSize::Awake() { Adapt(); }

float CameraSize::Multiplier() { return std::max(ScreenUtility::ScalingAspect2(), 1.0f); }

void CameraSize::Apply() {
  auto* camera = GetComponent<Engine::Camera>();
  if (!camera) return;
  const float m = Multiplier();
  // Relative to what was applied before, so a resize does not compound.
  const float change = m / applied_;
  if (camera->orthographic)
    camera->orthographicSize *= change;
  else
    camera->fieldOfView *= change;
  applied_ = m;
}

}  // namespace Frostline::Utility::Adjuster

FL_TYPE(Frostline::Utility::Adjuster::CameraSize)
