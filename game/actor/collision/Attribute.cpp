/*
 * Reads an object's mask through the IAttribute interface, so another component that implements it
 * can answer too.
 */
#include "game/actor/collision/Attribute.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace Frostline::App::Game::Collision {

int Attribute::MaskOf(const Engine::GameObject& go) {
  const IAttribute* a = go.GetComponent<IAttribute>();
  // A list of Player and Enemy gives 2 | 4 = 6.
  return a ? a->Attr() : 0;
}

}  // namespace Frostline::App::Game::Collision

FL_TYPE(Frostline::App::Game::Collision::Attribute)
FL_ENUM(Frostline::App::Game::Collision::Attr, None, Player, Enemy, Generic0, Generic1, Generic2, Generic3,
        SnowmanContact, SnowmanSlow, SnowmanJumper, SnowmanBlock)
