/*
 * Converts system-clock times to local ticks by moving the count from the Unix epoch to the tick
 * epoch and adding the UTC offset.
 */
#include "game/core/DateTimeTicks.h"

#include <ctime>

namespace Frostline::Utility {

int64_t DateTimeTicks::FromTimePoint(std::chrono::system_clock::time_point t, int64_t utcOffsetSeconds) {
  using namespace std::chrono;
  const int64_t unix100ns =
      duration_cast<duration<int64_t, std::ratio<1, TicksPerSecond>>>(t.time_since_epoch()).count();
  // One second past the Unix epoch at offset 3600 gives UnixEpochTicks + 10000000 + 36000000000.
  return UnixEpochTicks + unix100ns + utcOffsetSeconds * TicksPerSecond;
}

int64_t DateTimeTicks::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  return FromTimePoint(now, local.tm_gmtoff);
}

}  // namespace Frostline::Utility
