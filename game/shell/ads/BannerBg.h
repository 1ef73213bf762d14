#pragma once
// The strip behind the banner: 50 points high at the bottom of its canvas.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Ad {

class BannerBg : public Engine::Behaviour {
 public:
  static constexpr float BannerPoints = 50.0f;

 protected:
  void Awake() override;
};

}  // namespace Frostline::Ad
