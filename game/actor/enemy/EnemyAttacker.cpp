/*
 * Sets up the hit and its two collider switches once in Setup, from the hub's action and status
 * streams, while Update polls the hub to keep the enemy turned towards the player. Switching is
 * event driven and facing runs per frame, so neither waits for the other.
 */
#include "game/actor/enemy/EnemyAttacker.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attribute.h"
#include "game/actor/enemy/EnemyMotion.h"
#include "game/foundation/Def.h"

FL_TYPE(Frostline::App::Game::Actor::EnemyAttacker)

namespace Frostline::App::Game::Actor {

void EnemyAttacker::Setup() {
  Attacker::Setup();
  // Assigned after the base Setup, so these values stand over any it put there.
  _Param.Type = Collision::DamageType::Death;
  _Param.Attr = Collision::Attribute::MaskOf(*gameObject());
  hub_ = GetComponentInParent<Provider>();
  // Done ahead of the hub check, so the collider is switched off here even when no hub is found.
  SetColliderEnabled(false);
  if (!hub_) return;
  hub_->OnActionObservable()
      .Where([](Action a) { return a == Action::Attack; })
      .Subscribe([this] { SetColliderEnabled(true); })
      .AddTo(*this);
  hub_->OnStatusObservable()
      .Where([](Status s) { return s == Status::Dead; })
      .Subscribe([this] { SetColliderEnabled(false); })
      .AddTo(*this);
}

void EnemyAttacker::SetColliderEnabled(bool on) {
  if (Engine::Collider* c = _Collider.Get()) c->SetEnabled(on);
}

void EnemyAttacker::Update() {
  Engine::GameObject* player = Def::Player();
  if (!hub_ || !player || !EnemyMotion::IsActive(*hub_) || hub_->Action() != Action::Attack) return;
  Engine::Transform& self = *hub_->transform();
  EnemyMotion::Face(*hub_, self, EnemyMotion::HorizontalDirection(self.position(), player->transform()->position()));
}

}  // namespace Frostline::App::Game::Actor
