#pragma once
// A tap on this object's own 2D collider: touch-down at a press on it, touch-up at the release
// only when the press was on it and the release is on it again. Both carry the 2D hit point.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/touch/IObservableTouch.h"

namespace Frostline::Touch {

class Touch2D : public Engine::Behaviour, public IObservableTouchDown, public IObservableTouchUp {
 public:
  Engine::Observable<Engine::Vector3> OnTouchDown() override { return _StreamTouchDown; }
  Engine::Observable<Engine::Vector3> OnTouchUp() override { return _StreamTouchUp; }

 protected:
  void Update() override;

 private:
  Engine::Subject<Engine::Vector3> _StreamTouchDown;
  Engine::Subject<Engine::Vector3> _StreamTouchUp;
  bool pressed_ = false;
};

}  // namespace Frostline::Touch
