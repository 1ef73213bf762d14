/*
 * Holds only the type registration of a marker without behaviour.
 */
#include "game/actor/DontChangeMaterial.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Game::Actor::DontChangeMaterial)
