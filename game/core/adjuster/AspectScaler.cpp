/*
 * Picks one scale factor from the screen's shape and applies it to all three axes.
 */
#include "game/core/adjuster/AspectScaler.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "game/core/ScreenUtility.h"

namespace Frostline::Utility::Adjuster {

void AspectScaler::Start() { Adapt(); }

float AspectScaler::TargetScale() const {
  if (ScreenUtility::IsVerticallyLong()) return ScreenUtility::ScalingAspect2();
  return _IsVerticallyLongOnly ? 1.0f : ScreenUtility::ScalingAspect();
}

void AspectScaler::Apply() {
  const float s = TargetScale();
  // Overwrites the local scale instead of multiplying it, so applying it again does not compound.
  transform()->SetLocalScale({s, s, s});
}

}  // namespace Frostline::Utility::Adjuster

FL_TYPE(Frostline::Utility::Adjuster::AspectScaler)
