/*
 * Turns status changes of the current stage into progression analytics. Start() finds the stage's
 * record in the save, clears its flags if they belong to another round, takes over the static
 * retry mark and then subscribes. A reload sets that mark again for the component of the next
 * scene load.
 */
#include "game/shell/analytics/StageProgress.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/scene/IStage.h"
#include "game/foundation/Instance.h"
#include "game/shell/analytics/ProgressionAnalytics.h"

namespace Frostline::App::Game::Analytics {

using Manager::GameController;
using Utility::ProgressionAnalytics;

// The limit applies to the displayed number, while the save record is found by StageNo. Stage 50
// is reported and 51 is not.
bool StageProgress::Reported() const {
  const GameController* game = Instance::game();
  return game && game->StageDisplayNo <= MaxReportedStage;
}

void StageProgress::Start() {
  GameController* game = Instance::game();
  Manager::SaveManager* save = Instance::save();
  if (!game || !save) return;
  const bool normal = GameController::GameMode != GameMode::Bonus;
  stageData_ = &save->GetStageData(GameController::GameMode, game->StageNo);
  // The flags count for one round of the stage list: a stage last played in round 1 and met again
  // in round 2 starts with clear flags. A replay skips this and keeps them.
  if (normal && !IsRetry && stageData_->Round != save->Game().Round) {
    stageData_->Analytics.Reset();
    stageData_->Round = save->Game().Round;
    Engine::Log::Info("analytics reset");
  }
  // The static mark is copied and cleared at once, so it covers only the load that followed the
  // reload.
  isRetry_ = IsRetry;
  IsRetry = false;

  game->OnStatusObservable()
      .Subscribe([this, normal](GameStatus status) {
        GameController* g = Instance::game();
        Manager::SaveManager* s = Instance::save();
        if (!g || !s || !Reported()) return;
        Manager::AnalyticsStageData& flags = stageData_->Analytics;
        const int no = g->StageDisplayNo;
        switch (status) {
          case GameStatus::Complete:
            // The flag keeps a normal stage to one completion event per round.
            if (normal && !flags.IsProgressComplete) {
              ProgressionAnalytics::SendLevelComplete(no);
              ProgressionAnalytics::SendGoalStep(no, g->GoalStepNum);
              flags.IsProgressComplete = true;  // the stage flow saves one frame later
            } else if (!normal) {
              ProgressionAnalytics::SendBonusComplete(no);
              flags.IsProgressComplete = true;
            }
            break;
          case GameStatus::Top:
            if (normal && !isRetry_ && !flags.IsProgressStart) {
              ProgressionAnalytics::SendLevelStart(no);
              flags.IsProgressStart = true;
              // Saved at once, so that the start is not sent again if the program is closed before
              // the stage is cleared.
              s->Save();
            }
            break;
          case GameStatus::GameOver:
            // No flag guards failures: each game over of a normal stage is sent.
            if (normal) ProgressionAnalytics::SendLevelFail(no);
            break;
          case GameStatus::BonusWait:
            if (!normal && !isRetry_) {
              ProgressionAnalytics::SendBonusStart(no);
              flags.IsProgressStart = true;
              s->Save();
            }
            break;
          default: break;
        }
      })
      .AddTo(*this);

  if (auto* stage = gameObject()->GetComponent<Scene::IStage>()) {
    stage->OnActionObservable()
        .Where([](Scene::StageAction a) { return a == Scene::StageAction::Reload; })
        .Subscribe([this, normal] {
          if (!normal) return;
          // Set before the limit is tested, so a replay is also recognised on stages that are not
          // reported. Reloading a reported stage counts as failing it.
          IsRetry = true;
          if (Reported()) ProgressionAnalytics::SendLevelFail(Instance::game()->StageDisplayNo);
        })
        .AddTo(*this);
  }
}

}  // namespace Frostline::App::Game::Analytics

FL_TYPE(Frostline::App::Game::Analytics::StageProgress)
