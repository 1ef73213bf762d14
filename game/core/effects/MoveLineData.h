#pragma once
// What a trail line is handed: the skater to follow and which of her lines it is.

#include "engine/core/Ref.h"
#include "game/actor/Provider.h"
#include "game/core/pooler/Param.h"

namespace Frostline::App::Effect {

struct MoveLineData : Pooler::Param {
  Engine::Ref<Game::Actor::Provider> Prov;
  int Index = 0;  // 0: the ordinary line; 1, 2: the extra lines of a spin
};

}  // namespace Frostline::App::Effect
