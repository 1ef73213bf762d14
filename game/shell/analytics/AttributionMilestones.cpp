/*
 * Listens to the game's status stream and, when a stage outside bonus mode completes on a
 * milestone number, sends a named event through the attribution service instance for the
 * configured key. The subscription is tied to this component, and the stage number and key are
 * looked up at the moment of completion.
 */
#include "game/shell/analytics/AttributionMilestones.h"

#include <algorithm>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/ResourceManager.h"
#include "game/core/data/DataAppSettings.h"
#include "game/foundation/Instance.h"
#include "game/shell/analytics/AttributionService.h"

namespace Frostline::App::Game::Analytics {

using Manager::GameController;

void AttributionMilestones::Start() {
  GameController* game = Instance::game();
  if (!game) return;
  game->OnStatusObservable()
      .Where([](GameStatus s) { return s == GameStatus::Complete && GameController::GameMode != GameMode::Bonus; })
      .Subscribe([] {
        const int no = Instance::game()->StageDisplayNo;
        // The match is exact: completing 10 sends "stage10_complete", completing 11 sends nothing.
        if (std::find(Milestones.begin(), Milestones.end(), no) == Milestones.end()) return;
        // Without a resource manager or settings the key stays empty, and the event still goes out
        // under it.
        std::string key;
        if (Manager::ResourceManager* res = Instance::res()) {
          if (const Data::DataAppSettings* settings = res->AppSettings()) key = settings->Attribution.ApiKey;
        }
        const std::string name = "stage" + std::to_string(no) + "_complete";
        Utility::AttributionService::GetInstance(key).SendEvent(name);
        Engine::Log::Info(name);
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Analytics

FL_TYPE(Frostline::App::Game::Analytics::AttributionMilestones)
