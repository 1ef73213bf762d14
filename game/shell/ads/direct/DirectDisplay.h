#pragma once
// Banner and rectangle backends that show nothing: with them in a scene the facades' calls go
// nowhere (a build without a display-ad network).

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdBanner.h"
#include "game/shell/ads/AdRectangle.h"
#include "game/shell/ads/AdRectanglePopup.h"

namespace Frostline::Ad::DirectDisplay {

class AdBanner : public Ad::AdBanner {
 protected:
  void ShowAd() override {}
  void HideAd() override {}
  void LoadAd(bool) override {}
};

class AdRectangle : public Ad::AdRectangle {
 protected:
  void ShowAd() override {}
  void HideAd() override {}
  void LoadAd(bool) override {}
};

class AdRectanglePopup : public Ad::AdRectanglePopup {
 protected:
  void ShowAd() override {}
  void HideAd() override {}
  void LoadAd(bool) override {}
};

}  // namespace Frostline::Ad::DirectDisplay
