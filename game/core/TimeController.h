#pragma once
// Slow-motion requests on the engine's time scale, with a priority so a weaker request cannot
// override a stronger one (a lower value is stronger; an equal one may replace).

#include <cstdint>
#include <string_view>

#include "game/foundation/Singleton.h"

namespace Frostline::App::Manager {

// Pause (the window out of the player's hands) outranks every slow-motion request.
enum class TimePriority : int32_t { Pause = -1, Default = 0 };

class TimeController : public Core::Singleton<TimeController> {
 public:
  static constexpr std::string_view SingletonName = "TimeController";

  TimePriority _Prio = TimePriority::Default;

  void Change(float scale, TimePriority prio);
  void Restore(TimePriority prio);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace Frostline::App::Manager
