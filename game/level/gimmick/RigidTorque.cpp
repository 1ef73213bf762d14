/*
 * Registers RigidTorque, whose methods are defined in its header.
 */
#include "game/level/gimmick/RigidTorque.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Game::Gimmick::RigidTorque)
