#pragma once
// Something that can be hit: gimmicks, the goal and the skater's damage receiver.

#include "game/actor/collision/HitParam.h"

namespace Frostline::App::Game::Collision {

class IHit {
 public:
  virtual ~IHit() = default;
  virtual void OnHit(const HitParam& param) = 0;
};

}  // namespace Frostline::App::Game::Collision
