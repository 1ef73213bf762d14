#pragma once
// Swaps an actor's model when the costume changes and tells who needs the new model.

#include "engine/core/GameObject.h"
#include "engine/rx/Observable.h"

namespace Frostline::App::Game::Actor {

class ISkinChange {
 public:
  virtual ~ISkinChange() = default;
  // The new model object after each costume change.
  virtual Engine::Observable<Engine::GameObject*> OnChange() = 0;
};

}  // namespace Frostline::App::Game::Actor
