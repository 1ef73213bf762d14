/*
 * Registers RigidForceRelative, whose methods are defined in its header.
 */
#include "game/level/gimmick/RigidForceRelative.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Game::Gimmick::RigidForceRelative)
