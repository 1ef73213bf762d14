/*
 * Guards the global time scale with the priority of the last accepted request, kept in _Prio.
 */
#include "game/core/TimeController.h"

#include "engine/core/Time.h"

namespace Frostline::App::Manager {

void TimeController::Change(float scale, TimePriority prio) {
  // While Pause (-1) holds, a Default (0) request is dropped.
  if (static_cast<int32_t>(_Prio) < static_cast<int32_t>(prio)) return;
  Engine::Time::SetTimeScale(scale);
  _Prio = prio;
}

void TimeController::Restore(TimePriority prio) {
  // Only the priority in force can end itself, so restoring Default does not lift a Pause.
  if (prio != _Prio) return;
  Engine::Time::SetTimeScale(1.0f);
  _Prio = TimePriority::Default;
}

void TimeController::Awake() { GuardDuplicate(); }

void TimeController::Start() { Engine::Time::SetTimeScale(1.0f); }

void TimeController::OnDisable() { Engine::Time::SetTimeScale(1.0f); }

}  // namespace Frostline::App::Manager
