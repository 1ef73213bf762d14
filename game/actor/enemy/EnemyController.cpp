/*
 * Drives the enemy's status through its hub with subscriptions made once in Awake, so there is no
 * work per frame. Game status comes in and the hub's own status goes out. The hub's status stream
 * also feeds back, as the Init it reports leads to Fine.
 */
#include "game/actor/enemy/EnemyController.h"

#include <memory>

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Rx.h"
#include "game/actor/DataEnemy.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Game::Actor::EnemyController)

namespace Frostline::App::Game::Actor {

void EnemyController::Awake() {
  Provider* hub = GetComponent<Provider>();
  if (!hub) return;
  // Each enemy gets its own record, in place before the subscriptions below are made.
  hub->Data = std::make_shared<DataEnemy>();
  if (Manager::GameController* game = Instance::game()) {
    game->OnStatusObservable()
        .Subscribe([hub](GameStatus s) {
          if (s == GameStatus::Init) hub->SetStatus(Status::Init);
          hub->IsPlayable = s == GameStatus::Play;
        })
        .AddTo(*this);
  }
  // The frame's delay lets Init reach its other subscribers before Fine replaces it.
  hub->OnStatusObservable()
      .Where([](Status s) { return s == Status::Init; })
      .DelayFrame(1)
      .Subscribe([hub] { hub->SetStatus(Status::Fine); })
      .AddTo(*this);
  hub->SetAction(_InitAction);
  // Tests for zero or less, so a hit that overshoots, say from 1 to -2, still counts as death.
  hub->OnVitalityObservable()
      .Where([](int v) { return v <= 0; })
      .Subscribe([hub] { hub->SetStatus(Status::Dead); })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Actor

FL_ENUM(Frostline::App::Game::Actor::Action, None, Move, Combo, Attack, Search, Damage, Damage2, GoalJump, Finish,
        SlopeJump, Max)
