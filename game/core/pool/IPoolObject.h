#pragma once
// A pooled object that is handed a parameter when rented and says when it is done.

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace Frostline::Utility {

template <class TParam>
class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual void Activate(const TParam& param) = 0;
  // Signals once the object may go back to its pool.
  virtual Engine::Observable<Engine::Unit> OnFinishStream() = 0;
};

}  // namespace Frostline::Utility
