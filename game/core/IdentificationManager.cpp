/*
 * Restarts the id count at each Init status of the game. The subscription is made once in Start,
 * so without a controller at that moment the ids just keep counting.
 */
#include "game/core/IdentificationManager.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/GameController.h"

namespace Frostline::App::Manager {

void IdentificationManager::Start() {
  if (GameController* game = GameController::Instance()) {
    game->OnStatusObservable()
        .Where([](GameStatus s) { return s == GameStatus::Init; })
        .Subscribe([this] { Id = 0; })
        .AddTo(*this);
  }
}

}  // namespace Frostline::App::Manager

FL_TYPE(Frostline::App::Manager::IdentificationManager)
