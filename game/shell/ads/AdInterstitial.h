#pragma once
// The full-screen interstitial as game code calls it. Show(cb) forwards to the interstitial backend
// that last registered itself (a component derived from this class); with none present cb runs at
// once, so screens waiting for the advertisement never stall.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "game/foundation/Delegates.h"

namespace Frostline::Ad {

class AdInterstitial : public Engine::Behaviour {
 public:
  // Shows an interstitial and runs cb once it has closed; cb runs at once without a backend.
  static void Show(Action<> cb);
  // True when an interstitial starts showing, false when it ends; none without a backend.
  static Engine::Observable<bool> OnStreamShowing();
  // The registered backend, or null.
  static AdInterstitial* Backend() { return _Instance.Get(); }

  // Called by the backends around the advertisement: the music pauses while it covers the game.
  static void OpenAd();
  static void CloseAd();

 protected:
  // Shows the advertisement; the backend runs cb exactly once when it is over (or could not show).
  virtual void ShowAd(Action<> cb) = 0;
  // The set-up: the backend becomes the one the facade talks to.
  void Start() override { _Instance = this; }

  Engine::Subject<bool> _StreamShowing;

 private:
  static inline Engine::Ref<AdInterstitial> _Instance;
};

}  // namespace Frostline::Ad
