#include "game/actor/collision/Ragdoller.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Game::Collision::Ragdoller)
