#pragma once
// Shared constants and helpers of the game.

#include "engine/core/GameObject.h"
#include "game/foundation/Delegates.h"
#include "game/foundation/Tag.h"

namespace Frostline::Def {

// Minimum spacing of accepted button clicks, seconds.
inline constexpr double ClickInterval = 0.1;

// A callback that does nothing, for places that need one.
inline const Action<> Nop = [] {};

// A time span for the stream operators, which take seconds.
inline constexpr double FromSeconds(double seconds) { return seconds; }

// The skater: the first active object tagged "Player", looked up anew on each read.
inline Engine::GameObject* Player() { return Engine::GameObject::FindWithTag(App::Tag::Player); }

}  // namespace Frostline::Def
