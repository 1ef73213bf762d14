#pragma once
// Which kind of stage a run plays; stored in the save file as its integer value.

#include <cstdint>

namespace Frostline::App {

enum class GameMode : int32_t { Undefined = -1, Default = 0, Bonus = 1 };

}  // namespace Frostline::App
