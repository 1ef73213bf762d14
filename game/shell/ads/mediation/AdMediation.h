#pragma once
// Starts the ad-mediation service once the start scene has done its permission check, and forwards
// the app's pause and resume to it. Lives for the whole app. Where the platform installed no service
// of its own, it runs the house-ad service (the game's own ads) with the settings from
// DataAppSettings.HouseAds and shows them through the HouseAdView below it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/assets/TypeInfo.h"

namespace Engine::Services {
class IAdMediationService;
class HouseAdService;
}  // namespace Engine::Services

namespace Frostline::Ad {
class HouseAdView;
}

namespace Frostline::Ad::Mediation {

class AdMediation : public Engine::Behaviour {
 public:
  Engine::Ref<HouseAdView> _View;
  FL_FIELDS(_View)

  static inline Engine::Ref<AdMediation> _Instance;
  static bool IsInitialized() { return initialized_; }

  // The player's switch: off, the house service fills no banner and no interstitial (rewarded
  // videos stay, since costumes depend on them). Read when the service starts.
  static inline bool PlayerAdsOff = false;

  // The service the backends talk to, or null.
  static Engine::Services::IAdMediationService* Service();

  ~AdMediation() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static inline bool initialized_ = false;
  std::unique_ptr<Engine::Services::HouseAdService> house_;
  bool duplicate_ = false;
};

}  // namespace Frostline::Ad::Mediation
