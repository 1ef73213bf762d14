/*
 * Ties the mediation service's interstitial events to the facade. Start registers the backend,
 * subscribes and requests the first load; ShowAd stores the callback, which the closed or failed
 * event later runs.
 */
#include "game/shell/ads/mediation/AdInterstitial.h"

#include <utility>

#include "engine/assets/TypeRegistry.h"
#include "engine/services/AdMediationService.h"
#include "game/shell/ads/mediation/MediationWait.h"

namespace Frostline::Ad::Mediation {

void AdInterstitial::Start() {
  Ad::AdInterstitial::Start();
  if (Engine::Services::IAdMediationService* service = AdMediation::Service()) {
    // Each close requests the next interstitial, so one can be ready for the following show.
    service->InterstitialClosed.Subscribe([this] { Load(); }).AddTo(*this);
    service->InterstitialOpened.Subscribe([] { Ad::AdInterstitial::OpenAd(); }).AddTo(*this);
    service->InterstitialClosed.Subscribe([] { Ad::AdInterstitial::CloseAd(); }).AddTo(*this);
    service->InterstitialClosed.Subscribe([this] { RunCallback(); }).AddTo(*this);
    service->InterstitialShowFailed.Subscribe([this] { RunCallback(); }).AddTo(*this);
  }
  WhenInitialized(*this, [this] { Load(); });
}

void AdInterstitial::Load() {
  if (auto* service = AdMediation::Service()) service->LoadInterstitial();
}

void AdInterstitial::RunCallback() {
  // Emptied before the call, so a second event finds nothing to run and a show started inside cb
  // keeps its own callback.
  if (Action<> cb = std::exchange(_Callback, nullptr)) cb();
}

void AdInterstitial::ShowAd(Action<> cb) {
  _Callback = std::move(cb);
  Engine::Services::IAdMediationService* service = AdMediation::Service();
  if (service && AdMediation::IsInitialized() && service->IsInterstitialReady()) {
    service->ShowInterstitial();
    return;
  }
  // Nothing can be shown, so the caller continues at once, and a load is requested for a later
  // show.
  RunCallback();
  Load();
  _StreamShowing.OnNext(false);
}

}  // namespace Frostline::Ad::Mediation

FL_TYPE(Frostline::Ad::Mediation::AdInterstitial)
