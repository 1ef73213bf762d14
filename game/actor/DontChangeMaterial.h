#pragma once
// Marks a model part (and everything below it) that keeps its own materials when the costume's
// materials are copied and tinted with the pose colour.

#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Actor {

class DontChangeMaterial : public Engine::Behaviour {};

}  // namespace Frostline::App::Game::Actor
