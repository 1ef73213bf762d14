/*
 * Writes a fixed line to the engine log for each of three retention moments, and keeps no state.
 */
#include "game/shell/analytics/RetentionEventLog.h"

#include "engine/core/Log.h"

namespace Frostline::Utility {

void RetentionEventLog::FirstTime() { Engine::Log::Info("RetentionEventLog: first time"); }
void RetentionEventLog::Retention() { Engine::Log::Info("RetentionEventLog: retention"); }
void RetentionEventLog::Buy() { Engine::Log::Info("RetentionEventLog: buy"); }

}  // namespace Frostline::Utility
