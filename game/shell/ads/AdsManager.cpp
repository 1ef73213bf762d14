/*
 * Holds back interstitials for a while after a rewarded video. AdVideo::Complete stamps the time
 * through Instance::ads(), and CanInterstitial measures from that stamp.
 */
#include "game/shell/ads/AdsManager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"

namespace Frostline::App::Manager {

void AdsManager::Awake() {
  // A second manager takes away only itself: its object may carry other things.
  if (AdsManager* first = Instance(); first && first != this) Engine::Object::Destroy(this);
}

void AdsManager::WatchRewardedVideo() { _WatchVideoTime = Engine::Time::realtimeSinceStartup(); }

bool AdsManager::CanInterstitial() const {
  // Zero is the "never" mark, so it must be tested before the subtraction.
  if (_WatchVideoTime == 0.0f) return true;
  // Without an assigned DataSystem the default-constructed one supplies the interval. With an
  // interval of 60, a video completed at 100 s holds interstitials back until 160 s.
  const float interval = _DataSystem ? _DataSystem->AdInterstitialIntervalSec : Data::DataSystem{}.AdInterstitialIntervalSec;
  return Engine::Time::realtimeSinceStartup() - _WatchVideoTime >= interval;
}

}  // namespace Frostline::App::Manager

namespace Frostline::Instance {
App::Manager::AdsManager* ads() { return App::Manager::AdsManager::Instance(); }
}  // namespace Frostline::Instance

FL_TYPE(Frostline::App::Manager::AdsManager)
