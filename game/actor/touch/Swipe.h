#pragma once
// Swipes anywhere: a release within ThresholdSenconds of its press is a swipe when the pointer
// moved at least ThresholdDistance pixels (left, right, down or up by the larger component; an
// exactly diagonal move counts as sideways), otherwise a tap, sent as a touch-up with the release
// position. A release after the time limit gives nothing.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "game/actor/touch/IObservableSwipe.h"
#include "game/actor/touch/IObservableTouch.h"

namespace Frostline::Touch {

class Swipe : public Engine::Behaviour,
              public IObservableSwipeLeft,
              public IObservableSwipeRight,
              public IObservableSwipeDown,
              public IObservableSwipeUp,
              public IObservableTouchUp {
 public:
  FL_FIELDS(ThresholdSenconds, ThresholdDistance)
  float ThresholdSenconds = 1.0f;
  float ThresholdDistance = 100.0f;  // pixels

  Engine::Observable<Engine::Unit> OnSwipeLeft() override { return _StreamLeft; }
  Engine::Observable<Engine::Unit> OnSwipeRight() override { return _StreamRight; }
  Engine::Observable<Engine::Unit> OnSwipeDown() override { return _StreamDown; }
  Engine::Observable<Engine::Unit> OnSwipeUp() override { return _StreamUp; }
  Engine::Observable<Engine::Vector3> OnTouchUp() override { return _StreamTap; }

 protected:
  void Update() override;

 private:
  Engine::Subject<Engine::Unit> _StreamLeft;
  Engine::Subject<Engine::Unit> _StreamRight;
  Engine::Subject<Engine::Unit> _StreamDown;
  Engine::Subject<Engine::Unit> _StreamUp;
  Engine::Subject<Engine::Vector3> _StreamTap;
  bool pressed_ = false;
  double pressedAt_ = 0.0;
  Engine::Vector3 pressedPos_{0.0f};
};

}  // namespace Frostline::Touch
