/*
 * Passes the first hit on the coin to the IAction on the same object, then runs the start-up
 * shared with HeartBase.
 */
#include "game/level/gimmick/Money.h"

#include "engine/assets/TypeRegistry.h"
#include "game/level/gimmick/IAction.h"

namespace Frostline::App::Game::Gimmick {

void Money::OnStart() {
  _IsActive = true;
  _HitStream.First()
      .Subscribe([this] {
        if (auto* action = GetComponent<IAction>()) action->Action();
      })
      .AddTo(*this);
  HeartBase::OnStart();
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Money)
