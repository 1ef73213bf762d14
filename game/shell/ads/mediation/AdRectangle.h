#pragma once
// The rectangle backend of the mediation service: a rectangle-size block in the banner slot.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdRectangle.h"

namespace Frostline::Ad::Mediation {

class AdRectangle : public Ad::AdRectangle {
 protected:
  void Setup() override {
    _CurrentInstance = this;
    AdBase::Setup();
  }
  void LoadAd(bool isSetup) override;
  void ShowAd() override;
  void HideAd() override;
  void ChangeInstance() override;
};

}  // namespace Frostline::Ad::Mediation
