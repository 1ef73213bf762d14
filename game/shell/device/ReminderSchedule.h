#pragma once
// The desktop's local notifications: a schedule of reminders kept in "notifications.json" in the
// data directory, shown through the desktop's notification service when they fall due while the
// game runs (nothing is installed into the player's session to show them otherwise). A repeating
// reminder moves on by its interval each time it is shown.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Frostline::Device {

struct Reminder {
  int No = 0;
  std::string Title;
  std::string Text;
  int64_t DueMs = 0;     // wall-clock milliseconds since 1970
  int64_t RepeatMs = 0;  // 0: once
};

class ReminderSchedule {
 public:
  static constexpr const char* FileName = "notifications.json";

  // Adds (or replaces, by number) a reminder and writes the schedule.
  static void Add(const Reminder& reminder);
  // Removes the reminder and the notifications it showed.
  static void Cancel(int no);
  // Removes every reminder and every notification shown.
  static void CancelAll();
  // Shows each reminder that is due at `nowMs` (once, however long it was overdue) and moves a
  // repeating one to its next time after now; returns how many were shown.
  static int ShowDue(int64_t nowMs);
  // The schedule as written (an unreadable file is an empty schedule, logged).
  static std::vector<Reminder> Load();
  static std::string FilePath();

  // Wall-clock now, replaceable for tests.
  static int64_t NowMs();
  static void SetClock(std::function<int64_t()> clock);

 private:
  static void Save(const std::vector<Reminder>& list);
  static inline std::function<int64_t()> clock_;
  static inline std::vector<std::pair<int, uint32_t>> shown_;  // reminder number, notification id
};

}  // namespace Frostline::Device
