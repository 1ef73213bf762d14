#pragma once
// Sources of touch presses and releases; each carries a position (its space is the source's).

#include "engine/math/Math.h"
#include "engine/rx/Observable.h"

namespace Frostline::Touch {

class IObservableTouchDown {
 public:
  virtual ~IObservableTouchDown() = default;
  virtual Engine::Observable<Engine::Vector3> OnTouchDown() = 0;
};

class IObservableTouchUp {
 public:
  virtual ~IObservableTouchUp() = default;
  virtual Engine::Observable<Engine::Vector3> OnTouchUp() = 0;
};

}  // namespace Frostline::Touch
