#pragma once
// Decides when a stage's start, completion and failure are reported to the analytics service, and
// keeps per-stage flags in the save so that each is reported once per round of the stage list.
// Sits on the stage scene's root, beside the stage presenter.

#include "engine/core/Behaviour.h"
#include "engine/assets/TypeInfo.h"

namespace Frostline::App::Manager {
struct StageData;
}

namespace Frostline::App::Game::Analytics {

class StageProgress : public Engine::Behaviour {
 public:
  // The stage scene now loaded was loaded by a replay of the same stage.
  static inline bool IsRetry = false;
  // Stages after this one send no progression events.
  static constexpr int MaxReportedStage = 50;

 protected:
  void Start() override;

 private:
  bool Reported() const;

  Manager::StageData* stageData_ = nullptr;
  bool isRetry_ = false;
};

}  // namespace Frostline::App::Game::Analytics
