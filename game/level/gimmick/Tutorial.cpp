#include "game/level/gimmick/Tutorial.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

void Tutorial::Start() {
  Manager::SaveManager* save = Instance::save();
  if (Instance::GameMode() == GameMode::Bonus || (save && save->Config().IsTutorial)) {
    gameObject()->SetActive(false);
    return;
  }
  Manager::GameController* game = Instance::game();
  if (!game) return;
  game->OnSliderObservable()
      .First([](float v) { return v != SliderStart; })
      .Subscribe([this] {
        gameObject()->SetActive(false);
        if (Manager::SaveManager* s = Instance::save()) {
          s->Config().IsTutorial = true;
          s->Save();
        }
      })
      .AddTo(*this);
  // A level cleared without a drag also ends it: the hint belongs to the first level only, and the
  // stage flow's save after the clear keeps that.
  game->OnStatusObservable()
      .First([](GameStatus s) { return s == GameStatus::Complete; })
      .Subscribe([this] {
        gameObject()->SetActive(false);
        if (Manager::SaveManager* s = Instance::save()) s->Config().IsTutorial = true;
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Tutorial)
