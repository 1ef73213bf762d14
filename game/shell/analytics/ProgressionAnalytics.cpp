#include "game/shell/analytics/ProgressionAnalytics.h"

namespace Frostline::Utility {

void ProgressionAnalytics::Initialize() { IsInitialized = true; }

}  // namespace Frostline::Utility
