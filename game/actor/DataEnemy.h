#pragma once
// An enemy's record: nothing beyond the common one.

#include "game/actor/DataBase.h"

namespace Frostline::App::Game::Actor {

class DataEnemy : public DataBase {};

}  // namespace Frostline::App::Game::Actor
