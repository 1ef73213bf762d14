/*
 * Ties one repeating reminder to the application's pause state: pausing writes it to the stored
 * schedule, resuming wipes that schedule, and while one is set the frame update polls for due
 * entries. The schedule lives in ReminderSchedule's file and so outlasts this component;
 * scheduled_ only tells this instance whether polling is worthwhile.
 */
#include "game/shell/device/LocalNotificationController.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/TextData.h"
#include "game/shell/device/ReminderSchedule.h"

namespace Frostline::Utility {

using Device::ReminderSchedule;

void LocalNotificationController::Start() {
  // A schedule left from a run that ended while away: the player is back, so it goes.
  if (!Engine::Application::isPaused() && !ReminderSchedule::Load().empty()) Cancel();
}

void LocalNotificationController::OnApplicationPause(bool paused) {
  if (paused)
    SendLocalNotification();
  else
    Cancel();
}

void LocalNotificationController::SendLocalNotification() {
  // 6 * 3600 * 1000 = 21,600,000 ms, used both as the first delay and as the repeat.
  constexpr int64_t interval = int64_t{Hour} * 3600 * 1000;
  ReminderSchedule::Add({LocalNotificationNo, Title, TextData::Get(MessageId), ReminderSchedule::NowMs() + interval,
                         interval});
  scheduled_ = true;
  Engine::Log::Info("Local Notification scheduled in " + std::to_string(Hour) + " h");
}

void LocalNotificationController::Cancel() {
  // Clears reminders of every number, including those added through
  // Plugins::SendLocalNotification.
  ReminderSchedule::CancelAll();
  scheduled_ = false;
}

int LocalNotificationController::CheckDue() { return ReminderSchedule::ShowDue(ReminderSchedule::NowMs()); }

void LocalNotificationController::Update() {
  if (!scheduled_) return;
  sinceCheck_ += Engine::Time::unscaledDeltaTime();
  // Each check reads the schedule file, so it must not run every frame.
  if (sinceCheck_ < 1.0f) return;
  sinceCheck_ = 0.0f;
  CheckDue();
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::LocalNotificationController)
