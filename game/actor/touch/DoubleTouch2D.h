#pragma once
// Double touches on this object's own 2D collider: the second of a quick pair of presses on it
// sends a double-touch-down; after one, the second of a quick pair of releases on it sends a
// double-touch-up. Both carry the 2D hit point. The pairing rule is the double click's.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/touch/IObservableDoubleTouch.h"
#include "game/actor/touch/PointerPick.h"

namespace Frostline::Touch {

class DoubleTouch2D : public Engine::Behaviour, public IObservableDoubleTouchDown, public IObservableDoubleTouchUp {
 public:
  static constexpr double IntervalSec = 0.3;

  Engine::Observable<Engine::Vector3> OnDoubleTouchDown() override { return _StreamDown; }
  Engine::Observable<Engine::Vector3> OnDoubleTouchUp() override { return _StreamUp; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Subject<Engine::Vector3> _StreamDown;
  Engine::Subject<Engine::Vector3> _StreamUp;
  QuickPair presses_{IntervalSec};
  QuickPair releases_{IntervalSec};
  bool doubleDown_ = false;
};

}  // namespace Frostline::Touch
