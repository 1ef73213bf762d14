#pragma once
// Progression events for the game-analytics service. Initialize() marks the service ready; the
// events themselves go through the service backend once one is installed.

namespace Frostline::Utility {

class ProgressionAnalytics {
 public:
  static inline bool IsInitialized = false;
  // Sets IsInitialized and starts the service (there is no service backend on this platform yet).
  static void Initialize();
};

}  // namespace Frostline::Utility
