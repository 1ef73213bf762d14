#pragma once
// What the game needs from an ad-mediation service: one banner slot (standard or rectangle size, at
// the bottom), interstitials and rewarded videos, each with its events. Events are published on the
// main thread, inside the frame loop. A platform installs its service; without one the game's ad
// backends see no service and show nothing.

#include <string>
#include <string_view>

#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace Engine::Services {

enum class BannerSize { Standard, Rectangle };

struct AdUnits {
  bool rewardedVideo = true;
  bool interstitial = true;
  bool banner = true;
};

class IAdMediationService {
 public:
  virtual ~IAdMediationService() = default;

  virtual void Init(std::string_view appKey, AdUnits units) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  // The banner slot: a new load replaces what the slot held.
  virtual void LoadBanner(BannerSize size) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  Subject<Unit> BannerLoaded;
  Subject<Unit> InterstitialOpened;
  Subject<Unit> InterstitialClosed;
  Subject<Unit> InterstitialShowFailed;
  Subject<std::string> RewardedVideoRewarded;  // the placement
  Subject<bool> RewardedVideoAvailabilityChanged;
  Subject<Unit> RewardedVideoOpened;
  Subject<Unit> RewardedVideoClosed;
  Subject<Unit> RewardedVideoShowFailed;
};

// The installed service, or null. Not owned.
IAdMediationService* AdMediationService();
void SetAdMediationService(IAdMediationService* service);

}  // namespace Engine::Services
