#pragma once
// Sources of pointer drags: each stream carries the pointer's screen position in pixels (x, y, 0),
// origin at the bottom left. The screen-drag source and the gesture components implement them.

#include "engine/math/Math.h"
#include "engine/rx/Observable.h"

namespace Frostline::Touch {

class IObservableDragStart {
 public:
  virtual ~IObservableDragStart() = default;
  virtual Engine::Observable<Engine::Vector3> OnDragStart() = 0;
};

class IObservableDrag {
 public:
  virtual ~IObservableDrag() = default;
  virtual Engine::Observable<Engine::Vector3> OnDrag() = 0;
};

class IObservableDragEnd {
 public:
  virtual ~IObservableDragEnd() = default;
  virtual Engine::Observable<Engine::Vector3> OnDragEnd() = 0;
};

}  // namespace Frostline::Touch
