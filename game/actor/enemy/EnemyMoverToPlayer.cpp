/*
 * Steers towards the player's current position each frame, then checks the distance and hands over
 * by changing the hub's action. That change also ends the chase, since the next Update fails the
 * Move test.
 */
#include "game/actor/enemy/EnemyMoverToPlayer.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/Provider.h"
#include "game/actor/enemy/EnemyMotion.h"
#include "game/foundation/Def.h"

FL_TYPE(Frostline::App::Game::Actor::EnemyMoverToPlayer)

namespace Frostline::App::Game::Actor {

void EnemyMoverToPlayer::Start() { hub_ = GetComponentInParent<Provider>(); }

void EnemyMoverToPlayer::Update() {
  Engine::GameObject* player = Def::Player();
  if (!hub_ || !player || !EnemyMotion::IsActive(*hub_) || hub_->Action() != Action::Move) return;
  Engine::Transform& self = *hub_->transform();
  const Engine::Vector3 her = player->transform()->position();
  EnemyMotion::WalkTowards(*hub_, self, her, _MoveSpeed, _RotSpeed);
  if (EnemyMotion::HorizontalDistance(self.position(), her) <= _CheckDistance) {
    // Stop has to come with the change of action: once it is Attack, this method returns early and
    // would leave the walking velocity on the body.
    EnemyMotion::Stop(*hub_);
    hub_->SetAction(Action::Attack);
  }
}

}  // namespace Frostline::App::Game::Actor
