/*
 * Turns the service's rewarded-video events into facade calls. Setup registers the backend and
 * subscribes; rewarded_ carries the reward report from its event to the close, where it decides
 * whether Complete runs.
 */
#include "game/shell/ads/mediation/AdVideo.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/services/AdMediationService.h"
#include "game/shell/ads/mediation/AdMediation.h"

namespace Frostline::Ad::Mediation {

void AdVideo::Setup() {
  AdVideoBase::Setup();
  Engine::Services::IAdMediationService* service = AdMediation::Service();
  if (!service) return;
  // A video that became available while another scene was loaded counts too.
  StreamLoad().SetValue(service->IsRewardedVideoAvailable());
  service->RewardedVideoRewarded.Subscribe([this](const std::string&) { rewarded_ = true; }).AddTo(*this);
  service->RewardedVideoAvailabilityChanged.Subscribe([this](bool available) { StreamLoad().SetValue(available); })
      .AddTo(*this);
  service->RewardedVideoOpened
      .Subscribe([this] {
        // Each video starts without a reward, so a report left from an earlier one cannot count
        // for it.
        rewarded_ = false;
        Ad::AdVideo::OpenAd();
      })
      .AddTo(*this);
  service->RewardedVideoClosed
      .Subscribe([this] {
        // Complete comes first, so the reward callback runs before the music resumes and "showing"
        // turns false.
        if (rewarded_) Ad::AdVideo::Complete();
        Ad::AdVideo::CloseAd();
        rewarded_ = false;
      })
      .AddTo(*this);
  // CloseAd takes back the "showing" that the facade published before the attempt.
  service->RewardedVideoShowFailed.Subscribe([] { Ad::AdVideo::CloseAd(); }).AddTo(*this);
}

void AdVideo::ShowAd() {
  Engine::Services::IAdMediationService* service = AdMediation::Service();
  if (service && service->IsRewardedVideoAvailable()) {
    service->ShowRewardedVideo();
    return;
  }
  // The facade has already published true, so screens following the stream need this false.
  StreamShowing().OnNext(false);
}

}  // namespace Frostline::Ad::Mediation

FL_TYPE(Frostline::Ad::Mediation::AdVideo)
