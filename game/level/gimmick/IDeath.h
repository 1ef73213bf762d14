#pragma once
// Fires when a level object dies.

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace Frostline::App::Game::Gimmick {

class IDeath {
 public:
  virtual ~IDeath() = default;
  virtual Engine::Observable<Engine::Unit> OnDead() = 0;
};

}  // namespace Frostline::App::Game::Gimmick
