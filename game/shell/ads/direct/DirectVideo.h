#pragma once
// Interstitial and video backends of a direct video network, left empty: a show never finishes
// (its callback never runs) and no video ever becomes ready, so video buttons stay disabled.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdInterstitial.h"
#include "game/shell/ads/AdVideo.h"

namespace Frostline::Ad::DirectVideo {

class AdInterstitial : public Ad::AdInterstitial {
 public:
  static constexpr const char* PlacementId = "video";

 protected:
  void ShowAd(Action<>) override {}
};

class AdVideo : public AdVideoBase {
 public:
  static constexpr const char* PlacementId = "rewardedVideo";
  void ShowAd() override {}
};

}  // namespace Frostline::Ad::DirectVideo
