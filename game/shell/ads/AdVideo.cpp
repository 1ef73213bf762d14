/*
 * Passes video requests to the registered backend and takes its events back. Show stores the
 * callback and hands over to the backend, which later reports through OpenAd, Complete and
 * CloseAd.
 */
#include "game/shell/ads/AdVideo.h"

#include <utility>

#include "game/core/SoundManager.h"
#include "game/shell/ads/AdsManager.h"

namespace Frostline::Ad {

void AdVideoBase::Setup() { AdVideo::SetInstance(this); }

void AdVideo::Show(Action<> cb) {
  AdVideoBase* backend = Backend();
  if (!backend) {
    if (cb) cb();
    return;
  }
  // Stored before ShowAd, so a backend that completes during the call already finds it.
  _CompleteCallback = std::move(cb);
  // True goes out first because a backend with nothing to show publishes false from inside ShowAd.
  backend->StreamShowing().OnNext(true);
  backend->ShowAd();
}

std::optional<Engine::Observable<bool>> AdVideo::OnStream() {
  if (AdVideoBase* backend = Backend()) return backend->StreamLoad();
  return std::nullopt;
}

std::optional<Engine::Observable<bool>> AdVideo::OnStreamShowing() {
  if (AdVideoBase* backend = Backend()) return backend->StreamShowing().AsObservable();
  return std::nullopt;
}

void AdVideo::OpenAd() {
  if (auto* sound = Instance::sound()) sound->PauseBgm();
}

void AdVideo::CloseAd() {
  if (auto* sound = Instance::sound()) sound->ResumeBgm();
  if (AdVideoBase* backend = Backend()) backend->StreamShowing().OnNext(false);
}

void AdVideo::Complete() {
  // Stamped before the callback runs, so a CanInterstitial check inside it already counts this
  // video.
  if (App::Manager::AdsManager* ads = Instance::ads()) ads->WatchRewardedVideo();
  // Cleared before running, so a callback that shows another video keeps that one's callback.
  Action<> cb = std::move(_CompleteCallback);
  _CompleteCallback = nullptr;
  if (cb) cb();
}

}  // namespace Frostline::Ad
