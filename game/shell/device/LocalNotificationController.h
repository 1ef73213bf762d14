#pragma once
// The reminder while the game is away: leaving it (the window minimised) schedules a reminder six
// hours later, repeating every six hours; coming back clears the schedule and the reminders shown.
// The desktop shows due reminders while the game runs (see ReminderSchedule).

#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class LocalNotificationController : public Engine::Behaviour {
 public:
  static constexpr const char* MessageId = "LocalNotification";
  static constexpr int LocalNotificationNo = 1;
  static constexpr const char* CannelId = "cannelId";
  static constexpr const char* Title = "💃💛😻👙👝👗🍰😊🎵";
  static constexpr int Hour = 6;

  // Schedules the reminder (replacing one scheduled before).
  void SendLocalNotification();
  // Removes the scheduled reminder and every one shown.
  void Cancel();
  // Shows what is due now; called about once a second while a reminder is scheduled.
  int CheckDue();

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool scheduled_ = false;
  float sinceCheck_ = 0.0f;
};

}  // namespace Frostline::Utility
