#include "game/shell/ads/mediation/AdRectangle.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/services/AdMediationService.h"
#include "game/shell/ads/mediation/MediationWait.h"

namespace Frostline::Ad::Mediation {

void AdRectangle::LoadAd(bool isSetup) {
  if (!AdMediation::IsInitialized()) {
    Engine::Ref<AdRectangle> self(this);
    WhenInitialized(*this, [self, isSetup] {
      if (AdRectangle* s = self.Get()) s->LoadAd(isSetup);
    });
    return;
  }
  Engine::Services::IAdMediationService* service = AdMediation::Service();
  if (!service) return;
  // The phone build moves the banner's native container here; the desktop's house ads draw the
  // strip themselves, so there is nothing to move.
  service->LoadBanner(Engine::Services::BannerSize::Rectangle);
  service->DisplayBanner();
  service->HideBanner();  // loaded hidden, shown on request
}

void AdRectangle::ShowAd() {
  if (auto* service = AdMediation::Service()) service->DisplayBanner();
}

void AdRectangle::HideAd() {
  if (auto* service = AdMediation::Service()) service->HideBanner();
}

void AdRectangle::ChangeInstance() {
  if (auto* service = AdMediation::Service()) service->DestroyBanner();
}

}  // namespace Frostline::Ad::Mediation

FL_TYPE(Frostline::Ad::Mediation::AdRectangle)
