/*
 * Waits for the first Complete status from the game controller and then deactivates the object; if
 * there is no controller at start, nothing is subscribed and the object stays on.
 */
#include "game/level/gimmick/CompleteDisabler.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

void CompleteDisabler::Start() {
  Manager::GameController* game = Instance::game();
  if (!game) return;
  game->OnStatusObservable()
      .First([](GameStatus s) { return s == GameStatus::Complete; })
      .Subscribe([this] { gameObject()->SetActive(false); })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::CompleteDisabler)
