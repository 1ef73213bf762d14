#pragma once
// One attacker's hit record, refilled for every contact it delivers: a receiver reads it during
// its OnHit call and keeps nothing of it.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "game/actor/collision/DamageType.h"

namespace Frostline::App::Game::Actor {
class Provider;
}

namespace Frostline::App::Game::Collision {

struct HitParam {
  // Contact unless the attacker is a Dead, or a Damage set to Death.
  DamageType Type = DamageType::Contact;
  // The attacker's attribute mask.
  int Attr = 0;
  Engine::Ref<Engine::Transform> Attacker;
  // Trigger contacts: the collider that was touched (kept after delivery).
  Engine::Ref<Engine::Collider> Collider;
  // Not filled by 3D attackers (the engine's 2D colliders report no contacts).
  Engine::Ref<Engine::Collider2D> Collider2D;
  // Physical contacts: the engine's record, set only while the hit is delivered.
  const Engine::Collision* Collision = nullptr;
  // The attacker's hub, found on the attacker or its parents; empty outside any actor.
  Engine::Ref<Actor::Provider> Provider;
  Collision::HitType HitType = Collision::HitType::Enter;
};

}  // namespace Frostline::App::Game::Collision
