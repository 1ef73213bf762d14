/*
 * Filters messages by the on/off switch and the minimum level, then sends them to the sink if one
 * is set, otherwise to stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
bool g_enabled = true;
bool g_forced = false;
LogLevel g_minimum = LogLevel::Info;
Log::Sink g_sink;
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!g_enabled && !g_forced) return;
  // Forcing overrides only the switch; the minimum level still applies.
  if (level < g_minimum) return;
  if (g_sink) {
    // The sink gets the bare message, without the level prefix.
    g_sink(level, message);
    return;
  }
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::enabled() { return g_enabled || g_forced; }
void Log::SetForced(bool forced) { g_forced = forced; }
void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

}  // namespace Engine
