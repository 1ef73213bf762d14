/*
 * Watch makes the subscription and Arm only raises a flag; the next Move action lowers the flag
 * and restores the default time scale.
 */
#include "game/level/gimmick/JumpLanding.h"

#include "engine/rx/Rx.h"
#include "game/core/TimeController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

namespace {
void RestoreTime() {
  if (Manager::TimeController* t = Instance::time()) t->Restore(Manager::TimePriority::Default);
}
}  // namespace

void JumpLanding::Watch(Actor::Provider& hub, Engine::Component& owner) {
  // Arm comes through here at each jump, so a hub already watched must not be subscribed a second
  // time.
  if (hub_.Get() == &hub) return;
  hub_.Reset(&hub);
  hub.OnActionObservable()
      .Subscribe([this](Actor::Action a) {
        if (a != Actor::Action::Move || !armed_) return;
        armed_ = false;
        RestoreTime();
      })
      .AddTo(owner);
}

void JumpLanding::Arm(Actor::Provider& hub, Engine::Component& owner) {
  Watch(hub, owner);
  if (hub.Action() == Actor::Action::Move) {
    armed_ = false;
    RestoreTime();
    return;
  }
  armed_ = true;
}

}  // namespace Frostline::App::Game::Gimmick
