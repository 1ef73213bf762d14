#pragma once
// The stage presenter as observers (analytics) see it: the stream of the screens' requests.

#include "engine/rx/Rx.h"
#include "game/core/scene/StageAction.h"

namespace Frostline::App::Scene {

class IStage {
 public:
  virtual ~IStage() = default;
  virtual Engine::Observable<StageAction> OnActionObservable() = 0;
};

}  // namespace Frostline::App::Scene
