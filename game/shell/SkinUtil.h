#pragma once
// Costume unlocking and the choice of the next bonus costume, on the saved costume record.
// The forms on Instance.save (no record argument) and SetColor come with the manager accessors and
// the renderer; these take the record so they work on any save data.

#include <cstdint>

#include "game/core/ICostumeCatalog.h"
#include "game/core/SaveData.h"

namespace Frostline::App::Game::Shop {

class SkinUtil {
 public:
  // NextCostumeNo := the first bonus costume not yet unlocked, by OrderBonus (ties keep the
  // catalog's order); -1 when none is left.
  static void SetNextCostume(Manager::SkinData& skin, const Data::ICostumeCatalog& data);
  // Adds the costume to the unlocks once, wears it, and when data is given chooses the next costume.
  static void UnlockSkin(Manager::SkinData& skin, int32_t unlockNo, const Data::ICostumeCatalog* data);
};

}  // namespace Frostline::App::Game::Shop
