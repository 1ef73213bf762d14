#pragma once
// One scene-manager event: what happened to which scene, and for Loaded / Hide the depth to draw at,
// the callback that lets the manager go on once the transition has played, and the caller's parameter.

#include <any>
#include <functional>
#include <string>

#include "game/core/SceneEvent.h"

namespace Frostline::App::Manager {

struct SceneParam {
  SceneEvent Event = SceneEvent::PreLoad;
  std::string Name;
  // Loaded / Hide: the number of registered scenes (the newest scene draws last).
  int Priority = 0;
  // Loaded / Hide: to be called when the presenter's transition has finished; empty otherwise.
  std::function<void()> CallbackAnim;
  // Loaded / Hide: the parameter given to Change.
  std::any Param;
};

}  // namespace Frostline::App::Manager
