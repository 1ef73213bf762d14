#pragma once
// Marks the root of a stage template; it has no behaviour of its own.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Gimmick {

class StageSetter : public Engine::Behaviour {};

}  // namespace Frostline::App::Game::Gimmick
