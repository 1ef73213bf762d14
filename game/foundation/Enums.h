#pragma once
// The game-wide enumerations. Values are stored in save files and compared by number.

#include <cstdint>
#include <string_view>

namespace Frostline::App {

enum class Pose : int32_t { None = -1, A = 0, B = 1, C = 2, Max = 3 };

enum class GameStatus : int32_t {
  Init = 0,
  Top = 1,
  Play = 2,
  BonusStart = 3,
  BonusWait = 4,
  GameOver = 5,
  Complete = 6,
  NewCostume = 7,
  Reset = 8
};

enum class GameMode : int32_t { Undefined = -1, Default = 0, Bonus = 1 };

enum class GameEvent : int32_t { None = 0, HeartDamage = 1 };

// Member names, as the log and asset keys write them.
std::string_view ToString(Pose pose);
std::string_view ToString(GameStatus status);
std::string_view ToString(GameMode mode);
std::string_view ToString(GameEvent event);

}  // namespace Frostline::App
