#pragma once
// Progression events for the game-analytics service. Events of a player's first day are sent twice:
// once under "Level_Progress" and once more under "New Users".

#include <cstdint>
#include <string>

#include "engine/services/AnalyticsService.h"

namespace Frostline::Utility {

class ProgressionAnalytics {
 public:
  static inline bool IsInitialized = false;
  // Local ticks of the first run (see DateTimeTicks); 0, the minimum, until first needed.
  static inline int64_t FirstRunDate = 0;
  // The local time now, in ticks; tests replace it to play on another day.
  static inline int64_t (*Now)() = nullptr;

  // Sets IsInitialized and initialises the service.
  static void Initialize();

  // Wait for the service when it is not initialised yet: sent on the first frame in which it is.
  static void SendLevelStart(int stageNo);
  static void SendBonusStart(int stageNo);
  static void SendLevelComplete(int stageNo);
  static void SendLevelFail(int stageNo);
  static void SendBonusComplete(int stageNo);
  static void SendSample(int stageNo);
  static void SendGoalStep(int stageNo, int num);

  // "{0:000}": at least three digits, zero-padded.
  static std::string StageNumber(int stageNo);
  // Back to the state of a fresh start (tests).
  static void Reset();

 private:
  static void NewProgressionEvent(Engine::Services::ProgressionStatus status, const std::string& p0,
                                  const std::string& p1, const std::string& p3);
  static void SendWhenInitialized(Engine::Services::ProgressionStatus status, const std::string& p0,
                                  const std::string& p1, const std::string& p3);
};

}  // namespace Frostline::Utility
