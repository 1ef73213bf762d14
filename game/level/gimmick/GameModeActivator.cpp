/*
 * Switches two lists of objects once, at start, so that the game mode decides which is on and
 * which is off.
 */
#include "game/level/gimmick/GameModeActivator.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

namespace {
void SetAll(const std::vector<Engine::Ref<Engine::Transform>>& list, bool active) {
  for (const auto& t : list) {
    if (Engine::Transform* tr = t.Get()) tr->gameObject()->SetActive(active);
  }
}
}  // namespace

void GameModeActivator::Start() {
  switch (Instance::GameMode()) {
    case GameMode::Default:
      // For an object in both lists the second call decides.
      SetAll(_ModeDefault, true);
      SetAll(_ModeBonus, false);
      break;
    case GameMode::Bonus:
      SetAll(_ModeDefault, false);
      SetAll(_ModeBonus, true);
      break;
    // Any other mode leaves the objects as they were.
    default:
      break;
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::GameModeActivator)
