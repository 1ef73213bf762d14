#pragma once
// Something that delivers hits: every hit it handed to a receiver.

#include "engine/rx/Observable.h"
#include "game/actor/collision/HitParam.h"

namespace Frostline::App::Game::Collision {

class IAttack {
 public:
  virtual ~IAttack() = default;
  virtual Engine::Observable<HitParam> OnHit() = 0;
};

}  // namespace Frostline::App::Game::Collision
