/*
 * Sends stage progression events to the game-analytics service, adding a second copy on the
 * player's first day. Start events pass through a static queue that a per-frame wait empties once
 * the service is initialised; completions and failures go out directly.
 */
#include "game/shell/analytics/ProgressionAnalytics.h"

#include <cstdio>
#include <vector>

#include "engine/rx/Rx.h"
#include "game/core/DateTimeTicks.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"

namespace Frostline::Utility {
namespace {

using Engine::Services::ProgressionStatus;

// Dividing ticks by this gives a whole day number.
constexpr int64_t TicksPerDay = DateTimeTicks::TicksPerSecond * 60 * 60 * 24;

struct Pending {
  ProgressionStatus status;
  std::string p0, p1, p3;
};

std::vector<Pending>& PendingEvents() {
  static std::vector<Pending> pending;
  return pending;
}

Engine::Subscription& PendingTick() {
  static Engine::Subscription tick;
  return tick;
}

// A replaced clock wins; otherwise the system's ticks are used.
int64_t LocalNow() { return ProgressionAnalytics::Now ? ProgressionAnalytics::Now() : DateTimeTicks::Now(); }

}  // namespace

void ProgressionAnalytics::Initialize() {
  IsInitialized = true;
  Engine::Services::GameAnalytics().Initialize();
}

std::string ProgressionAnalytics::StageNumber(int stageNo) {
  // Sixteen characters hold any 32-bit int with its sign: 7 gives "007" and 1234 gives "1234".
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", stageNo);
  return buf;
}

void ProgressionAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& p0,
                                               const std::string& p1, const std::string& p3) {
  Engine::Services::GameAnalytics().ProgressionEvent(status, p0, p1, p3);
  // The date is read from the save on first need and then cached. While the save has none it stays
  // 0, no copy is sent, and the next event looks again.
  if (FirstRunDate == 0) {
    if (App::Manager::SaveManager* save = Instance::save()) {
      if (const auto& ticks = save->Game().Analytics.FirstRunTicks) FirstRunDate = *ticks;
    }
  }
  // This compares calendar days, not 24-hour spans: after a first run at 23:50, an event at 00:10
  // is already on another day and is sent once.
  if (FirstRunDate != 0 && FirstRunDate / TicksPerDay == LocalNow() / TicksPerDay) {
    Engine::Services::GameAnalytics().ProgressionEvent(status, p0, p1, "New Users");
  }
}

void ProgressionAnalytics::SendWhenInitialized(ProgressionStatus status, const std::string& p0,
                                               const std::string& p1, const std::string& p3) {
  if (IsInitialized) {
    NewProgressionEvent(status, p0, p1, p3);
    return;
  }
  PendingEvents().push_back({status, p0, p1, p3});
  // Subscribed afresh each time, so the wait follows the frame loop that is running now.
  PendingTick() = Engine::Rx::EveryUpdate().Subscribe([](int64_t) {
    if (!IsInitialized) return;
    // The queue is taken over and the wait ended before anything is sent, so each event leaves
    // once. A moved-from vector has unspecified contents, hence the clear().
    std::vector<Pending> due = std::move(PendingEvents());
    PendingEvents().clear();
    PendingTick().Dispose();
    for (const Pending& e : due) NewProgressionEvent(e.status, e.p0, e.p1, e.p3);
  });
}

void ProgressionAnalytics::SendLevelStart(int stageNo) {
  SendWhenInitialized(ProgressionStatus::Start, "All", StageNumber(stageNo), "Level_Progress");
}
void ProgressionAnalytics::SendBonusStart(int stageNo) {
  SendWhenInitialized(ProgressionStatus::Start, "Bonus", StageNumber(stageNo), "Level_Progress");
}
void ProgressionAnalytics::SendLevelComplete(int stageNo) {
  NewProgressionEvent(ProgressionStatus::Complete, "All", StageNumber(stageNo), "Level_Progress");
}
void ProgressionAnalytics::SendLevelFail(int stageNo) {
  NewProgressionEvent(ProgressionStatus::Fail, "All", StageNumber(stageNo), "Level_Progress");
}
void ProgressionAnalytics::SendBonusComplete(int stageNo) {
  NewProgressionEvent(ProgressionStatus::Complete, "Bonus", StageNumber(stageNo), "Level_Progress");
}
void ProgressionAnalytics::SendSample(int stageNo) {
  Engine::Services::GameAnalytics().DesignEvent("Sample1:Sample2:Sample3", stageNo);
}
void ProgressionAnalytics::SendGoalStep(int /*stageNo*/, int /*num*/) {}

// Events still queued are dropped unsent.
void ProgressionAnalytics::Reset() {
  IsInitialized = false;
  FirstRunDate = 0;
  Now = nullptr;
  PendingEvents().clear();
  PendingTick().Dispose();
}

}  // namespace Frostline::Utility
