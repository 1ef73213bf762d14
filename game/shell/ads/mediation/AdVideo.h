#pragma once
// The rewarded-video backend of the mediation service. The reward is granted only when the service
// reports it before the video closes; a reward reported after the close is lost.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdVideo.h"

namespace Frostline::Ad::Mediation {

class AdVideo : public AdVideoBase {
 public:
  void ShowAd() override;

 protected:
  void Setup() override;

 private:
  bool rewarded_ = false;
};

}  // namespace Frostline::Ad::Mediation
