#include "game/core/AppPause.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/core/TimeController.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Manager::AppPause)

namespace Frostline::App::Manager {

// The controller comes up now: one made during a pause would reset the time scale when it starts.
void AppPause::Start() { (void)Instance::time(); }

void AppPause::OnApplicationFocus(bool focused) {
  unfocused_ = !focused;
  Apply();
}

void AppPause::OnApplicationPause(bool paused) {
  minimised_ = paused;
  Apply();
}

void AppPause::Apply() {
  const bool want = unfocused_ || minimised_;
  if (want == paused_) return;
  TimeController* time = Instance::time();
  if (!time) return;
  paused_ = want;
  if (paused_) {
    resumeSlow_ = time->_Prio == TimePriority::Default && Engine::Time::timeScale() != 1.0f;
    resumeScale_ = Engine::Time::timeScale();
    time->Change(0.0f, TimePriority::Pause);
    return;
  }
  time->Restore(TimePriority::Pause);
  if (resumeSlow_) time->Change(resumeScale_, TimePriority::Default);
}

void AppPause::OnDestroy() {
  // A scene change while paused must not leave the next scene frozen.
  if (!paused_) return;
  paused_ = false;
  if (TimeController* time = TimeController::IsInstance() ? Instance::time() : nullptr) {
    time->Restore(TimePriority::Pause);
  }
}

}  // namespace Frostline::App::Manager
