#pragma once
// Sources of long taps: the pointer's position in every frame once it has been held long enough.

#include "engine/math/Math.h"
#include "engine/rx/Observable.h"

namespace Frostline::Touch {

class IObservableLongTap {
 public:
  virtual ~IObservableLongTap() = default;
  virtual Engine::Observable<Engine::Vector3> OnLongTap() = 0;
};

}  // namespace Frostline::Touch
