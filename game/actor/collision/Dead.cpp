/*
 * Fixes the hit type to Death in code, then leaves the remaining start-up to the base class.
 */
#include "game/actor/collision/Dead.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/collision/Attribute.h"

namespace Frostline::App::Game::Collision {

void Dead::Setup() {
  _Param = HitParam{};
  _Param.Type = DamageType::Death;
  _Param.Attr = Attribute::MaskOf(*gameObject());
  // Keeps the mask read above unless it is 0.
  Attacker::Setup();
}

}  // namespace Frostline::App::Game::Collision

FL_TYPE(Frostline::App::Game::Collision::Dead)
