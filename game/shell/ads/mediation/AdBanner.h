#pragma once
// The banner backend of the mediation service: a standard banner at the bottom.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdBanner.h"

namespace Frostline::Ad::Mediation {

class AdBanner : public Ad::AdBanner {
 protected:
  void LoadAd(bool isSetup) override;
  void ShowAd() override;
  void HideAd() override;
  void ChangeInstance() override;
};

}  // namespace Frostline::Ad::Mediation
