#pragma once
// Sources of double touches on one object: the second press (or release) of a quick pair on it.

#include "engine/math/Math.h"
#include "engine/rx/Observable.h"

namespace Frostline::Touch {

class IObservableDoubleTouchDown {
 public:
  virtual ~IObservableDoubleTouchDown() = default;
  virtual Engine::Observable<Engine::Vector3> OnDoubleTouchDown() = 0;
};

class IObservableDoubleTouchUp {
 public:
  virtual ~IObservableDoubleTouchUp() = default;
  virtual Engine::Observable<Engine::Vector3> OnDoubleTouchUp() = 0;
};

}  // namespace Frostline::Touch
