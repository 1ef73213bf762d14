#include "game/actor/collision/Attribute.h"

#include "engine/core/GameObject.h"

namespace Frostline::App::Game::Collision {

int Attribute::MaskOf(const Engine::GameObject& go) {
  const IAttribute* a = go.GetComponent<IAttribute>();
  return a ? a->Attr() : 0;
}

}  // namespace Frostline::App::Game::Collision
