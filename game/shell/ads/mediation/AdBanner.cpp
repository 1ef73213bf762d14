#include "game/shell/ads/mediation/AdBanner.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/services/AdMediationService.h"
#include "game/shell/ads/mediation/MediationWait.h"

namespace Frostline::Ad::Mediation {

void AdBanner::LoadAd(bool isSetup) {
  if (!AdMediation::IsInitialized()) {
    Engine::Ref<AdBanner> self(this);
    WhenInitialized(*this, [self, isSetup] {
      if (AdBanner* s = self.Get()) s->LoadAd(isSetup);
    });
    return;
  }
  Engine::Services::IAdMediationService* service = AdMediation::Service();
  if (!service) return;
  // The phone build moves the banner's native container here; the desktop's house ads draw the
  // strip themselves, so there is nothing to move.
  service->LoadBanner(Engine::Services::BannerSize::Standard);
  service->DisplayBanner();
}

void AdBanner::ShowAd() {
  if (auto* service = AdMediation::Service()) service->DisplayBanner();
}

void AdBanner::HideAd() {
  if (auto* service = AdMediation::Service()) service->HideBanner();
}

void AdBanner::ChangeInstance() {
  if (auto* service = AdMediation::Service()) service->DestroyBanner();
}

}  // namespace Frostline::Ad::Mediation

FL_TYPE(Frostline::Ad::Mediation::AdBanner)
