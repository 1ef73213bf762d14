#pragma once
// The attributes of an object, set in content.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/actor/collision/Attr.h"
#include "game/actor/collision/IAttribute.h"

namespace Frostline::App::Game::Collision {

class Attribute : public Engine::Behaviour, public IAttribute {
 public:
  FL_FIELDS(_Attrs)
  std::vector<Collision::Attr> _Attrs;

  int Attr() const override { return AttrUtil::Get(_Attrs); }
  // The mask of the attribute component on `go`, 0 when there is none.
  static int MaskOf(const Engine::GameObject& go);
};

}  // namespace Frostline::App::Game::Collision
