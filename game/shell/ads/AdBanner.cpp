#include "game/shell/ads/AdBanner.h"

#include "engine/core/World.h"

namespace Frostline::Ad {

AdBannerBase* AdBanner::Backend() { return Engine::FindObjectOfType<AdBannerBase>(); }

void AdBanner::Show() {
  if (AdBannerBase* b = Backend()) b->ShowBase();
}

void AdBanner::Hide() {
  if (AdBannerBase* b = Backend()) b->HideBase();
}

void AdBanner::Load() {
  if (AdBannerBase* b = Backend()) b->LoadBase();
}

}  // namespace Frostline::Ad
