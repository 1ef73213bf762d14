#pragma once
// Kinds of hit and the phases of a contact.

#include <cstdint>

namespace Frostline::App::Game::Collision {

enum class DamageType : int32_t { Contact = 0, Death = 1 };

enum class HitType : int32_t { Enter = 0, Stay = 1, Exit = 2 };

}  // namespace Frostline::App::Game::Collision
