/*
 * Registers ReflectionProbe, whose Start switches its own object off.
 */
#include "game/level/gimmick/ReflectionProbe.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Game::Gimmick::ReflectionProbe)
