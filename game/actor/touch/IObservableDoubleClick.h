#pragma once
// Sources of double clicks anywhere on the screen: the second press (or release) of a quick pair.

#include "engine/math/Math.h"
#include "engine/rx/Observable.h"

namespace Frostline::Touch {

class IObservableDoubleClickDown {
 public:
  virtual ~IObservableDoubleClickDown() = default;
  virtual Engine::Observable<Engine::Vector3> OnDoubleClickDown() = 0;
};

class IObservableDoubleClickUp {
 public:
  virtual ~IObservableDoubleClickUp() = default;
  virtual Engine::Observable<Engine::Vector3> OnDoubleClickUp() = 0;
};

}  // namespace Frostline::Touch
