#include "game/core/SceneInput.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Frostline::Core {

namespace {

// `leaving` is a switch going away (disabled or destroyed) that still shows in the search.
void Apply(const SceneInput* leaving) {
  Engine::EventSystem* events = Engine::EventSystem::current();
  if (!events) return;
  bool any = false;
  bool on = false;
  for (SceneInput* s : Engine::FindObjectsOfType<SceneInput>(true)) {
    if (s == leaving) continue;
    any = true;
    on = on || s->isActiveAndEnabled();
  }
  // Without any switch left the event system goes back to its default.
  events->enabled = on || !any;
}

}  // namespace

bool SceneInput::AnyOn() {
  for (SceneInput* s : Engine::FindObjectsOfType<SceneInput>(true)) {
    if (s->isActiveAndEnabled()) return true;
  }
  return false;
}

void SceneInput::OnEnable() { Apply(nullptr); }
void SceneInput::OnDisable() { Apply(this); }
void SceneInput::OnDestroy() { Apply(this); }

}  // namespace Frostline::Core
