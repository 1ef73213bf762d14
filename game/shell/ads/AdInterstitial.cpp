/*
 * Hands the request to the registered backend and reports its span on that backend's stream: true
 * before ShowAd, false from CloseAd. OpenAd and CloseAd pause and resume the music.
 */
#include "game/shell/ads/AdInterstitial.h"

#include "game/core/SoundManager.h"

namespace Frostline::Ad {

void AdInterstitial::Show(Action<> cb) {
  AdInterstitial* backend = _Instance.Get();
  if (!backend) {
    // Run at once, so a caller waiting for the callback still goes on.
    if (cb) cb();
    return;
  }
  backend->_StreamShowing.OnNext(true);
  backend->ShowAd(std::move(cb));
}

Engine::Observable<bool> AdInterstitial::OnStreamShowing() {
  AdInterstitial* backend = _Instance.Get();
  if (!backend) return {};
  return backend->_StreamShowing.AsObservable();
}

void AdInterstitial::OpenAd() {
  if (auto* sound = Instance::sound()) sound->PauseBgm();
}

void AdInterstitial::CloseAd() {
  if (auto* sound = Instance::sound()) sound->ResumeBgm();
  if (AdInterstitial* backend = _Instance.Get()) backend->_StreamShowing.OnNext(false);
}

}  // namespace Frostline::Ad
