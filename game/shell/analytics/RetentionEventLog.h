#pragma once
// Retention bookkeeping events kept for a later analytics backend: today they only write a log line.

namespace Frostline::Utility {

class RetentionEventLog {
 public:
  static void FirstTime();
  static void Retention();
  static void Buy();
};

}  // namespace Frostline::Utility
