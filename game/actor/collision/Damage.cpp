/*
 * Starts the hit record afresh with the authored damage type before the base class completes it.
 */
#include "game/actor/collision/Damage.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/collision/Attribute.h"

namespace Frostline::App::Game::Collision {

void Damage::Setup() {
  _Param = HitParam{};
  _Param.Type = _DamageType;
  _Param.Attr = Attribute::MaskOf(*gameObject());
  // Comes last, because the reset above would wipe the attacker and hub.
  Attacker::Setup();
}

}  // namespace Frostline::App::Game::Collision

FL_TYPE(Frostline::App::Game::Collision::Damage)
FL_ENUM(Frostline::App::Game::Collision::DamageType, Contact, Death)
