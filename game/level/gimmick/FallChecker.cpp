/*
 * Watches the height of a physics body and destroys this whole object once that height is at or
 * below the limit.
 */
#include "game/level/gimmick/FallChecker.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Frostline::App::Game::Gimmick {

void FallChecker::Start() {
  Engine::Rigidbody* body = GetComponentInChildren<Engine::Rigidbody>(true);
  // The body may sit on a child, whose fall this object's own transform would not show.
  watched_ = body ? body->transform() : transform();
}

void FallChecker::Update() {
  if (done_) return;
  const Engine::Transform* t = watched_.Get();
  if (!t || t->position().y > _Height) return;
  done_ = true;
  Engine::Object::Destroy(gameObject());
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::FallChecker)
