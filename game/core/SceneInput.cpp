#include "game/core/SceneInput.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Frostline::Core {

namespace {

// `off` is a switch being disabled, `gone` one being destroyed; both still show in the search.
void Apply(const SceneInput* off, const SceneInput* gone) {
  Engine::EventSystem* events = Engine::EventSystem::current();
  if (!events) return;
  bool any = false;
  bool on = false;
  for (SceneInput* s : Engine::FindObjectsOfType<SceneInput>(true)) {
    if (s == gone) continue;
    any = true;
    on = on || (s != off && s->isActiveAndEnabled());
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

void SceneInput::OnEnable() { Apply(nullptr, nullptr); }
void SceneInput::OnDisable() { Apply(this, nullptr); }
void SceneInput::OnDestroy() { Apply(nullptr, this); }

}  // namespace Frostline::Core
