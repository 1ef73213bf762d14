/*
 * Registers the stage marker's type with the engine's type registry.
 */
#include "game/level/gimmick/StageSetter.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Game::Gimmick::StageSetter)
