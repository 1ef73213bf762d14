/*
 * Turns the hub's transform towards the player by polling both positions and comparing them with
 * the last pair stored.
 */
#include "game/actor/enemy/EnemyLookAt.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/Provider.h"
#include "game/actor/enemy/EnemyMotion.h"
#include "game/foundation/Def.h"

FL_TYPE(Frostline::App::Game::Actor::EnemyLookAt)

namespace Frostline::App::Game::Actor {

void EnemyLookAt::Start() {
  hub_ = GetComponentInParent<Provider>();
  if (hub_) EnemyMotion::Face(*hub_, *hub_->transform(), Engine::Vec3::back);
}

void EnemyLookAt::Update() {
  Engine::GameObject* player = Def::Player();
  if (!hub_ || !player) return;
  Engine::Transform& self = *hub_->transform();
  const Engine::Vector3 her = player->transform()->position(), me = self.position();
  // The flag lets the first frame through even if both positions equal the stored zeros.
  if (seen_ && her == lastHer_ && me == lastSelf_) return;
  seen_ = true;
  lastHer_ = her;
  lastSelf_ = me;
  // Tested after the positions are stored, so a move made during another action is already used up
  // when the action returns to None.
  if (hub_->Action() != Action::None) return;
  EnemyMotion::Face(*hub_, self, EnemyMotion::HorizontalDirection(me, her));
}

}  // namespace Frostline::App::Game::Actor
