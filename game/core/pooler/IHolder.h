#pragma once
// The pooled side of a holder: the components beside it listen for activations and say when
// they are done.

#include "engine/rx/Observable.h"
#include "game/core/pooler/Param.h"

namespace Frostline::App::Pooler {

class IHolder {
 public:
  virtual ~IHolder() = default;
  virtual Engine::Observable<Param> ActivateObservable() = 0;
  // Sends the object back to its pool.
  virtual void Finish() = 0;
};

}  // namespace Frostline::App::Pooler
