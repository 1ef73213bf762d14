/*
 * Simulates an ad service with a list of countdown timers driven by Tick. Loads asked for while
 * Init's delay runs are remembered and issued when it ends; before Init they are ignored. A load
 * waits, draws against the fill rate and sets a ready flag. A show uses up that flag and hands the
 * ad to the view, whose callback ends the show. Videos reload themselves after each showing, while
 * interstitials wait for the game to ask again.
 */
#include "engine/services/HouseAdService.h"

#include <algorithm>
#include <utility>

namespace Engine::Services {
HouseAdService::HouseAdService() : HouseAdService(Settings{}) {}
HouseAdService::HouseAdService(Settings settings) : settings_(settings), random_(settings.seed) {}

void HouseAdService::After(float sec, std::function<void()> run) { timed_.push_back({std::max(0.0f, sec), std::move(run)}); }

void HouseAdService::Tick(float dt) {
  if (paused_ || timed_.empty()) return;
  // Due callbacks are moved out before any runs, because they may call After, and growing timed_
  // inside the loop would invalidate the iterator. Their new timers start counting on the next
  // tick: with a 0.5 s init, a 1 s load and 0.5 s ticks, init ends on tick one and the load on
  // tick three.
  std::vector<std::function<void()>> due;
  for (auto it = timed_.begin(); it != timed_.end();) {
    it->remaining -= dt;
    if (it->remaining <= 0.0f) {
      due.push_back(std::move(it->run));
      it = timed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& run : due) run();
}

bool HouseAdService::Fills() {
  // Rates at or beyond the ends are settled without a draw, so they leave the random sequence
  // where it was.
  if (settings_.fillRate >= 1.0f) return true;
  if (settings_.fillRate <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate;
}

void HouseAdService::Init(std::string_view, AdUnits units) {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  units_ = units;
  After(settings_.initDelaySec, [this] {
    initializing_ = false;
    initialized_ = true;
    if (units_.rewardedVideo) LoadVideo();
    if (std::exchange(pendingBanner_, false)) LoadBanner(bannerSize_);
    if (std::exchange(pendingInterstitial_, false)) LoadInterstitial();
  });
}

void HouseAdService::UpdateBannerView() {
  if (view_) view_->SetBanner(bannerLoaded_ && bannerShown_, bannerSize_);
}

void HouseAdService::LoadBanner(BannerSize size) {
  if (initializing_) {
    pendingBanner_ = true;
    bannerSize_ = size;
    return;
  }
  if (!initialized_ || !units_.banner) return;
  // Each load or destroy takes a new number, and a timer holding an old one does nothing. Two
  // quick loads numbered 1 and 2 therefore announce at most one banner, the second.
  const uint64_t generation = ++bannerGeneration_;
  bannerLoaded_ = false;
  bannerSize_ = size;
  UpdateBannerView();
  After(settings_.loadDelaySec, [this, generation] {
    if (generation != bannerGeneration_ || !settings_.banner || !Fills()) return;
    bannerLoaded_ = true;
    UpdateBannerView();
    BannerLoaded.OnNext(Unit{});
  });
}

void HouseAdService::DisplayBanner() {
  // The wish to show is kept apart from the loaded state, so this may come before the load ends;
  // the banner then appears on completion.
  bannerShown_ = true;
  UpdateBannerView();
}

void HouseAdService::HideBanner() {
  bannerShown_ = false;
  UpdateBannerView();
}

void HouseAdService::DestroyBanner() {
  ++bannerGeneration_;
  bannerLoaded_ = false;
  UpdateBannerView();
}

void HouseAdService::LoadInterstitial() {
  if (initializing_) {
    pendingInterstitial_ = true;
    return;
  }
  if (!initialized_ || !units_.interstitial || interstitialReady_ || interstitialLoading_) return;
  interstitialLoading_ = true;
  After(settings_.loadDelaySec, [this] {
    interstitialLoading_ = false;
    interstitialReady_ = settings_.interstitial && Fills();
  });
}

void HouseAdService::ShowInterstitial() {
  if (!interstitialReady_ || interstitialShowing_ || !view_) {
    InterstitialShowFailed.OnNext(Unit{});
    return;
  }
  // Flags change before the event goes out, so a handler that asks for the next interstitial is
  // not turned away as already ready.
  interstitialReady_ = false;
  interstitialShowing_ = true;
  InterstitialOpened.OnNext(Unit{});
  view_->ShowInterstitial(settings_.interstitialClosableSec, [this] {
    interstitialShowing_ = false;
    InterstitialClosed.OnNext(Unit{});
  });
}

void HouseAdService::LoadVideo() {
  if (videoAvailable_ || videoLoading_) return;
  videoLoading_ = true;
  After(settings_.loadDelaySec, [this] {
    videoLoading_ = false;
    if (!Fills()) {
      // A real service tries again later on its own.
      After(settings_.loadDelaySec * 4.0f, [this] { LoadVideo(); });
      return;
    }
    videoAvailable_ = true;
    RewardedVideoAvailabilityChanged.OnNext(true);
  });
}

void HouseAdService::ShowRewardedVideo() {
  if (!videoAvailable_ || videoShowing_ || !view_) {
    RewardedVideoShowFailed.OnNext(Unit{});
    return;
  }
  videoAvailable_ = false;
  videoShowing_ = true;
  RewardedVideoAvailabilityChanged.OnNext(false);
  RewardedVideoOpened.OnNext(Unit{});
  view_->ShowVideo(settings_.videoSec, [this](bool watched) {
    videoShowing_ = false;
    if (watched) RewardedVideoRewarded.OnNext(RewardedPlacement);
    RewardedVideoClosed.OnNext(Unit{});
    LoadVideo();
  });
}

}  // namespace Engine::Services
