#pragma once
// A model that can go limp: it hands out its bodies when it does.

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/rx/Observable.h"

namespace Frostline::App::Game::Actor {

class IRagdoll {
 public:
  virtual ~IRagdoll() = default;
  virtual Engine::Observable<std::vector<Engine::Rigidbody*>> OnRagdollObservable() = 0;
};

}  // namespace Frostline::App::Game::Actor
