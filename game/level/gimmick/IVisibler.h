#pragma once
// Distance-based visibility of a level object. Objects that reach further along the course widen
// their range with the two offsets.

#include "engine/rx/Observable.h"

namespace Frostline::App::Game::Gimmick {

class IVisibler {
 public:
  virtual ~IVisibler() = default;
  virtual Engine::Observable<bool> OnVisibleObservable() = 0;
  virtual void SetForwardDistanceOffset(float value) = 0;
  virtual void SetBackDistanceOffset(float value) = 0;
};

}  // namespace Frostline::App::Game::Gimmick
