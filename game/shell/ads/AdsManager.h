#pragma once
// Keeps the ad pacing state of the run: when the last rewarded video was watched to the end.

#include <memory>
#include <string_view>

#include "game/core/data/DataSystem.h"
#include "game/foundation/Singleton.h"

namespace Frostline::App::Manager {

class AdsManager : public Core::Singleton<AdsManager> {
 public:
  static constexpr std::string_view SingletonName = "AdsManager";

  std::shared_ptr<Data::DataSystem> _DataSystem;
  // Real time since start at which the last rewarded video was completed; 0 = never.
  float _WatchVideoTime = 0.0f;
  FL_FIELDS(_DataSystem)

  void WatchRewardedVideo();
  // True when no video was watched yet, or at least AdInterstitialIntervalSec have passed since.
  bool CanInterstitial() const;

 protected:
  void Awake() override;
};

}  // namespace Frostline::App::Manager

namespace Frostline::Instance {
App::Manager::AdsManager* ads();
}
