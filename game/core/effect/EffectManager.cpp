/*
 * Registers the effect manager and the names of its effect types.
 */
#include "game/core/effect/EffectManager.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Manager::EffectManager)
FL_ENUM(Frostline::App::Manager::EffectType, PoseSuccess, Money, Max)
