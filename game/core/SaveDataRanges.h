#pragma once
// The values the game itself can reach in a save record: counts (coins, diamonds, level, rounds)
// from 0 to Utility::MaxCount. The lenient load takes any 32-bit value; the import refuses the rest.

#include <vector>

#include "game/core/SaveData.h"
#include "game/core/SaveDataJson.h"

namespace Frostline::App::Manager {

class SaveDataRanges {
 public:
  // One issue per member outside its range, by path ("Game.Coin").
  static std::vector<JsonIssue> Check(const SaveData& data);
};

}  // namespace Frostline::App::Manager
