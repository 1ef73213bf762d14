#pragma once
// Puts the time scale back once the skater moves again after an obstacle's jump. It watches her
// actions through one subscription made when its obstacle starts, so a jump allocates nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actor/Provider.h"

namespace Frostline::App::Game::Gimmick {

class JumpLanding {
 public:
  // At the obstacle's start: watches `hub` for as long as `owner` lives.
  void Watch(Actor::Provider& hub, Engine::Component& owner);
  // At a jump: her next move (or her current action, if it is one) puts the time scale back.
  void Arm(Actor::Provider& hub, Engine::Component& owner);

 private:
  Engine::Ref<Actor::Provider> hub_;
  bool armed_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
