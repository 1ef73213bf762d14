#pragma once
// The desktop's stand-in for outside event services: each event becomes one JSON line
//   {"time":"2026-12-25T10:00:00Z","service":"analytics","name":"progression","fields":{...}}
// appended to <data directory>/analytics/events.jsonl. When the file would pass its size limit it
// is moved to events.1.jsonl (replacing the older one), so the log never holds more than about
// twice the limit. A failed write is reported once and never stops the game.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Services {

class LocalEventLog {
 public:
  struct Settings {
    bool enabled = true;
    uint64_t maxBytes = 256 * 1024;
  };
  using Value = std::variant<std::string, int64_t, double, bool>;
  using Fields = std::vector<std::pair<std::string, Value>>;

  static void Configure(const Settings& settings);
  static const Settings& settings();

  static void Append(std::string_view service, std::string_view name, const Fields& fields = {});

  // The file events go to now, and the one it rotates into.
  static std::string Path();
  static std::string RotatedPath();
};

}  // namespace Engine::Services
