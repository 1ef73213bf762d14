#pragma once
// Widens a camera's view on screens taller than the reference, so the same width of the world
// stays in view; on wider screens the camera is left as it is.

#include "game/core/adjuster/ScreenAdjuster.h"

namespace Frostline::Utility::Adjuster {

class CameraSize : public ScreenAdjuster {
 public:
  // max(ScalingAspect2(), 1) for the current screen.
  static float Multiplier();

 protected:
  void Awake() override;
  void Apply() override;

 private:
  float applied_ = 1.0f;
};

}  // namespace Frostline::Utility::Adjuster
