/*
 * Checks the count fields of a save record and gathers every violation, so a caller can report
 * them all at once.
 */
#include "game/core/SaveDataRanges.h"

#include <string>

#include "game/foundation/Count.h"

namespace Frostline::App::Manager {

std::vector<JsonIssue> SaveDataRanges::Check(const SaveData& data) {
  std::vector<JsonIssue> issues;
  auto count = [&](const std::string& path, int32_t value) {
    if (value < 0 || value > Utility::MaxCount) {
      issues.push_back({path, "expected a count from 0 to " + std::to_string(Utility::MaxCount)});
    }
  };
  const GameData& g = data.Game;
  count("Game.Coin", g.Coin);
  count("Game.Round", g.Round);
  count("Game.StageDisplayNo", g.StageDisplayNo);
  count("Game.DiamondNum", g.DiamondNum);
  // Paths use the zero-based index: a Round of -1 in the fourth stage is reported as
  // "Game.Stages[3].Round".
  for (size_t i = 0; i < g.Stages.size(); ++i) {
    count("Game.Stages[" + std::to_string(i) + "].Round", g.Stages[i].Round);
  }
  return issues;
}

}  // namespace Frostline::App::Manager
