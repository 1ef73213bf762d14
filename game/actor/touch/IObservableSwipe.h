/*
 * Splits swipe reporting into four one-method interfaces, so a source can implement just the
 * directions it detects and a listener can depend on a single one; the direction is told by which
 * stream fires.
 */
#pragma once
// Sources of swipes, one stream per direction; a swipe carries no value.

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace Frostline::Touch {

class IObservableSwipeLeft {
 public:
  virtual ~IObservableSwipeLeft() = default;
  virtual Engine::Observable<Engine::Unit> OnSwipeLeft() = 0;
};

class IObservableSwipeRight {
 public:
  virtual ~IObservableSwipeRight() = default;
  virtual Engine::Observable<Engine::Unit> OnSwipeRight() = 0;
};

class IObservableSwipeDown {
 public:
  virtual ~IObservableSwipeDown() = default;
  virtual Engine::Observable<Engine::Unit> OnSwipeDown() = 0;
};

class IObservableSwipeUp {
 public:
  virtual ~IObservableSwipeUp() = default;
  virtual Engine::Observable<Engine::Unit> OnSwipeUp() = 0;
};

}  // namespace Frostline::Touch
