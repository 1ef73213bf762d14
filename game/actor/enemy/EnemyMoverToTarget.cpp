/*
 * Runs the same walk, check and stop cycle as a chase, but towards a point fixed in Start.
 */
#include "game/actor/enemy/EnemyMoverToTarget.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actor/Provider.h"
#include "game/actor/enemy/EnemyMotion.h"

FL_TYPE(Frostline::App::Game::Actor::EnemyMoverToTarget)

namespace Frostline::App::Game::Actor {

void EnemyMoverToTarget::Start() {
  hub_ = GetComponentInParent<Provider>();
  if (Engine::Transform* t = _Target.Get()) {
    // Copied once, so the goal stays put even if the target moves later, for instance as a child
    // of the enemy.
    point_ = t->position();
    // Tells a missing target from one at the origin; without a target, Update does nothing.
    hasPoint_ = true;
  }
}

void EnemyMoverToTarget::Update() {
  if (!hub_ || !hasPoint_ || !EnemyMotion::IsActive(*hub_) || hub_->Action() != Action::Move) return;
  Engine::Transform& self = *hub_->transform();
  EnemyMotion::WalkTowards(*hub_, self, point_, _MoveSpeed, _RotSpeed);
  if (EnemyMotion::HorizontalDistance(self.position(), point_) <= ArriveDistance) {
    EnemyMotion::Stop(*hub_);
    hub_->SetAction(Action::None);
  }
}

}  // namespace Frostline::App::Game::Actor
