/*
 * When the object wakes in bonus mode, swaps the default actor for an instance of a template,
 * built under this object's transform.
 */
#include "game/actor/ActorChanger.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Game::Actor::ActorChanger)

namespace Frostline::App::Game::Actor {

void ActorChanger::Awake() {
  if (Instance::GameMode() != App::GameMode::Bonus || !_TemplateBonus) return;
  // Without a template the method has already returned, so the default actor is never removed with
  // nothing to replace it.
  if (Engine::GameObject* actor = _DefaultActor.Get()) Engine::Object::DestroyImmediate(actor);
  Engine::Instantiate(*_TemplateBonus, transform(), false);
}

}  // namespace Frostline::App::Game::Actor
