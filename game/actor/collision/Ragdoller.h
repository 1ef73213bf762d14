#pragma once
// The ragdoll source of a model: sends its bodies when it goes limp. Nothing in the game sends yet;
// the skater's damage receiver already reacts.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Subject.h"
#include "game/actor/IRagdoll.h"

namespace Frostline::App::Game::Collision {

class Ragdoller : public Engine::Behaviour, public Actor::IRagdoll {
 public:
  Engine::Subject<std::vector<Engine::Rigidbody*>> _RagdollStream;

  Engine::Observable<std::vector<Engine::Rigidbody*>> OnRagdollObservable() override {
    return _RagdollStream;
  }
};

}  // namespace Frostline::App::Game::Collision
