#pragma once
// Time stamps as the save file stores them: 100-nanosecond ticks since 0001-01-01 00:00 local time.

#include <chrono>
#include <cstdint>

namespace Frostline::Utility {

struct DateTimeTicks {
  // Ticks at 1970-01-01 00:00.
  static constexpr int64_t UnixEpochTicks = 621355968000000000LL;
  static constexpr int64_t TicksPerSecond = 10000000LL;

  // The current local time.
  static int64_t Now();
  // A point in time as local ticks, given the local offset from UTC in seconds.
  static int64_t FromTimePoint(std::chrono::system_clock::time_point t, int64_t utcOffsetSeconds);
};

}  // namespace Frostline::Utility
