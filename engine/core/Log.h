#pragma once
// The engine's log. The game may switch it off at start-up; `--log` forces it back on.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // The game's own switch (off hides everything unless forced).
  static void SetEnabled(bool enabled);
  static bool enabled();
  // Forces output regardless of SetEnabled (the command line's --log).
  static void SetForced(bool forced);
  static void SetMinimumLevel(LogLevel level);
  // Replaces the output (stderr by default); tests capture lines with this. Empty restores stderr.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink sink);
  static const char* LevelName(LogLevel level);
};

}  // namespace Engine
