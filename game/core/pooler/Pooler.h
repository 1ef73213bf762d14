#pragma once
// The game's pooler of holders: copies of `_Template`. The trail-line pool is tagged
// "Pooler/MoveLine"; the coin overlay has one for its flying coins.

#include <memory>

#include "game/core/pool/Pooler.h"
#include "game/core/pooler/Holder.h"
#include "game/core/pooler/Param.h"

namespace Frostline::App::Pooler {

class Pooler : public Utility::Pooler<Holder, Param> {
  using Base = Utility::Pooler<Holder, Param>;

 public:
  std::shared_ptr<Engine::Prefab> _Template;
  FL_FIELDS_BASE(Base, _Template)

 protected:
  std::shared_ptr<Engine::Prefab> GetTemplate() override { return _Template; }
};

}  // namespace Frostline::App::Pooler
