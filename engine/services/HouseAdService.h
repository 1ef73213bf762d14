#pragma once
// The desktop's ad-mediation service: it fills every slot with the game's own content (house ads)
// and behaves like an outside service from the game's side: it initialises after a moment, loads
// complete a moment later or fail (the fill rate), and events arrive in a service's order:
// interstitial opened, closed (or show-failed); video opened, rewarded (only when watched to the
// end), closed (or show-failed). Time is the frame loop's unscaled time, so headless play runs
// ads at game speed. Nothing goes to the network.
//
// What is on screen belongs to the game: it installs an IHouseAdView that draws the banner strip,
// the interstitial card and the video, and reports when the player closes them.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/services/AdMediationService.h"

namespace Engine::Services {

class IHouseAdView {
 public:
  virtual ~IHouseAdView() = default;
  // The banner strip: shown or not, and its size.
  virtual void SetBanner(bool visible, BannerSize size) = 0;
  // A full-screen card the player may close after `closableAfterSec`; `closed` runs once.
  virtual void ShowInterstitial(float closableAfterSec, std::function<void()> closed) = 0;
  // A video of `lengthSec`; `ended` runs once: true when it ran to the end, false when closed early.
  virtual void ShowVideo(float lengthSec, std::function<void(bool watched)> ended) = 0;
};

class HouseAdService : public IAdMediationService {
 public:
  struct Settings {
    float initDelaySec = 0.5f;
    float loadDelaySec = 1.0f;
    float fillRate = 1.0f;  // chance that a load fills
    uint32_t seed = 1;      // its own generator: the game's random sequence is not touched
    float interstitialClosableSec = 3.0f;
    float videoSec = 5.0f;
    bool banner = true;        // the player's switch: off, the banner and interstitials never fill
    bool interstitial = true;
  };

  HouseAdService();
  explicit HouseAdService(Settings settings);

  // The view that puts the ads on screen (not owned); without one every show fails.
  void SetView(IHouseAdView* view) { view_ = view; }
  // Advances the service's clock; the host calls it every frame.
  void Tick(float unscaledDeltaSec);

  bool initialized() const { return initialized_; }
  const Settings& settings() const { return settings_; }

  void Init(std::string_view appKey, AdUnits units) override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  void LoadBanner(BannerSize size) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return videoAvailable_; }
  void ShowRewardedVideo() override;

  static constexpr const char* RewardedPlacement = "rewardedVideo";

 private:
  struct Timed {
    float remaining;
    std::function<void()> run;
  };
  void After(float sec, std::function<void()> run);
  bool Fills();
  void LoadVideo();
  void UpdateBannerView();

  Settings settings_;
  std::mt19937 random_;
  IHouseAdView* view_ = nullptr;
  std::vector<Timed> timed_;
  bool initialized_ = false, initializing_ = false, paused_ = false;
  // Loads asked for while the service was still starting, run once it is up.
  bool pendingBanner_ = false, pendingInterstitial_ = false;
  AdUnits units_;

  bool bannerLoaded_ = false, bannerShown_ = false;
  BannerSize bannerSize_ = BannerSize::Standard;
  uint64_t bannerGeneration_ = 0;
  bool interstitialReady_ = false, interstitialLoading_ = false, interstitialShowing_ = false;
  bool videoAvailable_ = false, videoLoading_ = false, videoShowing_ = false;
};

}  // namespace Engine::Services
