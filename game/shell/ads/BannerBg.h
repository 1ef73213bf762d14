#pragma once
// The strip behind the banner at the bottom of its canvas, as high as the house banner in the same
// 640 x 1136 reference units (a height in device points would peek out above it on dense screens).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Ad {

class BannerBg : public Engine::Behaviour {
 public:
  static constexpr float BannerUnits = 58.0f;

 protected:
  void Awake() override;
};

}  // namespace Frostline::Ad
