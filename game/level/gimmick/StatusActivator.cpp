/*
 * Waits for the first status equal to the configured one and then activates the targets; later
 * returns to that status do nothing.
 */
#include "game/level/gimmick/StatusActivator.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Rx.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

void StatusActivator::Start() {
  Manager::GameController* game = Instance::game();
  // Without a game controller at this moment nothing is subscribed, and the targets stay as they
  // are.
  if (!game) return;
  game->OnStatusObservable()
      .Where([this](GameStatus s) { return s == _Status; })
      .First()
      .Subscribe([this] {
        for (const auto& t : _Targets) {
          if (Engine::GameObject* go = t.Get()) go->SetActive(true);
        }
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::StatusActivator)
