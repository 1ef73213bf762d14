/*
 * Sets the body's velocity on every update until the lifetime is over, then despawns the object.
 * Death disables the component and so stops Update, which is why a timer takes over the despawn. A
 * respawn undoes both and watches for the next death.
 */
#include "game/level/gimmick/ConstantVelocity.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rx/Rx.h"
#include "game/level/gimmick/Generator.h"
#include "game/level/gimmick/IDeath.h"

namespace Frostline::App::Game::Gimmick {

void ConstantVelocity::Start() {
  body_ = GetComponent<Engine::Rigidbody>();
  WatchDeath();
}

void ConstantVelocity::OnRespawn() {
  life_.Restart();
  // A timer left from the previous life would despawn the reused object too early.
  afterDeath_.Dispose();
  SetEnabled(true);
  WatchDeath();
}

void ConstantVelocity::WatchDeath() {
  death_.Dispose();
  IDeath* death = GetComponent<IDeath>();
  if (!death) return;
  // Dying 4 seconds into a _LifeTime of 10 leaves the timer 6 seconds to run.
  death_ = death->OnDead().First().Subscribe([this] {
    SetEnabled(false);
    // Its lifetime still runs out while it no longer drifts.
    afterDeath_ = Engine::Rx::Timer(life_.Remaining(_LifeTime)).Subscribe([this] {
      Generator::Despawn(*gameObject());
    });
  });
}

void ConstantVelocity::Update() {
  if (life_.Over(_LifeTime)) {
    Generator::Despawn(*gameObject());
    return;
  }
  if (Engine::Rigidbody* body = body_.Get()) body->SetVelocity(transform()->forward() * _Speed);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::ConstantVelocity)
