#pragma once
// The rewarded video as game code calls it. Calls forward to the video backend that registered
// itself last (an AdVideoBase component, on its first run). With no backend a video counts as
// watched at once: Show runs its callback immediately and there is no availability stream.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/foundation/Delegates.h"

namespace Frostline::Ad {

// A video backend: an ad service's rewarded video. It reports readiness on StreamLoad() and calls
// AdVideo::OpenAd / CloseAd / Complete as the service's events arrive.
class AdVideoBase : public Engine::Behaviour {
 public:
  // Start showing a video (the facade stored the callback and published "showing" already).
  virtual void ShowAd() = 0;

  // True while a video is ready to show.
  Engine::ReactiveProperty<bool>& StreamLoad() { return _StreamLoad; }
  Engine::Subject<bool>& StreamShowing() { return _StreamShowing; }

 protected:
  // The set-up of the first run; the default registers this backend with the facade.
  virtual void Setup();
  void Start() override { Setup(); }

 private:
  Engine::ReactiveProperty<bool> _StreamLoad{false};
  Engine::Subject<bool> _StreamShowing;
};

class AdVideo {
 public:
  // With a backend: remember cb (replacing one not yet run), publish showing, show. Without: cb now.
  static void Show(Action<> cb);
  // Readiness (current value first), or none without a backend.
  static std::optional<Engine::Observable<bool>> OnStream();
  static std::optional<Engine::Observable<bool>> OnStreamShowing();

  // Called by backends.
  static void OpenAd();
  static void CloseAd();
  // The video was watched to the end: run the stored callback once.
  static void Complete();

  static AdVideoBase* Backend() { return _Instance.Get(); }
  static void SetInstance(AdVideoBase* backend) { _Instance.Reset(backend); }

 private:
  static inline Engine::Ref<AdVideoBase> _Instance;
  static inline Action<> _CompleteCallback;
};

}  // namespace Frostline::Ad
