/*
 * Samples the player's position and, on a change, measures its distance from this component's own
 * transform rather than the hub's.
 */
#include "game/actor/enemy/EnemySeacher.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/Provider.h"
#include "game/actor/enemy/EnemyMotion.h"
#include "game/foundation/Def.h"

FL_TYPE(Frostline::App::Game::Actor::EnemySeacher)

namespace Frostline::App::Game::Actor {

void EnemySeacher::Start() { hub_ = GetComponentInParent<Provider>(); }

void EnemySeacher::Update() {
  Engine::GameObject* player = Def::Player();
  if (!hub_ || !player) return;
  // Her position is sampled every frame; the search reacts when it changes.
  const Engine::Vector3 p = player->transform()->position();
  // The flag lets the first sample through even when it equals the stored zero.
  if (seen_ && p == last_) return;
  seen_ = true;
  // Stored before the action test, so a position sampled during another action is not examined
  // again until it changes.
  last_ = p;
  if (!EnemyMotion::IsActive(*hub_) || hub_->Action() != Action::Search) return;
  if (EnemyMotion::HorizontalDistance(transform()->position(), p) <= _Range) hub_->SetAction(Action::Move);
}

}  // namespace Frostline::App::Game::Actor
