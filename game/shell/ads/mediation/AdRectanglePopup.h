#pragma once
// The rectangle backend of the mediation service: a rectangle-size block in the banner slot.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdRectanglePopup.h"

namespace Frostline::Ad::Mediation {

class AdRectanglePopup : public Ad::AdRectanglePopup {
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
