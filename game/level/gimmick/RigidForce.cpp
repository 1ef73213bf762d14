/*
 * Registers RigidForce as a type and adds no other code.
 */
#include "game/level/gimmick/RigidForce.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Game::Gimmick::RigidForce)
