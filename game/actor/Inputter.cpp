/*
 * Subscribes to the game status in Awake and sets the hub's action to Move on Play.
 */
#include "game/actor/Inputter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Rx.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Actor {

void Inputter::Awake() {
  Instance::game()
      ->OnStatusObservable()
      .Where([](GameStatus s) { return s == GameStatus::Play; })
      .Subscribe([this] {
        // The hub is looked up at each Play, so nothing happens if it is absent.
        if (Provider* hub = GetComponent<Provider>()) hub->SetAction(Action::Move);
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Actor

FL_TYPE(Frostline::App::Game::Actor::Inputter)
