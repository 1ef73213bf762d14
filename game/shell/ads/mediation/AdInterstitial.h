#pragma once
// The interstitial backend of the mediation service: keeps one interstitial loaded and runs each
// show's callback exactly once, when it closed or could not show.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdInterstitial.h"

namespace Frostline::Ad::Mediation {

class AdInterstitial : public Ad::AdInterstitial {
 public:
  Action<> _Callback;

 protected:
  void Start() override;
  void ShowAd(Action<> cb) override;

 private:
  void RunCallback();
  void Load();
};

}  // namespace Frostline::Ad::Mediation
