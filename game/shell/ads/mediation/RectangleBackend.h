#pragma once
// The rectangle backends of the mediation service (the rectangle and the popup's): a rectangle-size
// block in the shared banner slot, loaded hidden and shown on request.

#include "engine/core/Ref.h"
#include "engine/services/AdMediationService.h"
#include "game/shell/ads/mediation/MediationWait.h"

namespace Frostline::Ad::Mediation {

template <class Facade>
class RectangleBackend : public Facade {
 protected:
  void Setup() override {
    AdBase::_CurrentInstance = this;
    AdBase::Setup();
  }
  void LoadAd(bool isSetup) override {
    if (!AdMediation::IsInitialized()) {
      Engine::Ref<RectangleBackend> self(this);
      WhenInitialized(*this, [self, isSetup] {
        if (RectangleBackend* s = self.Get()) s->LoadAd(isSetup);
      });
      return;
    }
    Engine::Services::IAdMediationService* service = AdMediation::Service();
    if (!service) return;
    service->LoadBanner(Engine::Services::BannerSize::Rectangle);
    service->DisplayBanner();
    service->HideBanner();
  }
  void ShowAd() override {
    if (auto* service = AdMediation::Service()) service->DisplayBanner();
  }
  void HideAd() override {
    if (auto* service = AdMediation::Service()) service->HideBanner();
  }
  void ChangeInstance() override {
    if (auto* service = AdMediation::Service()) service->DestroyBanner();
  }
};

}  // namespace Frostline::Ad::Mediation
