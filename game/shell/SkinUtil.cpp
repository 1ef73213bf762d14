#include "game/shell/SkinUtil.h"

#include <algorithm>

namespace Frostline::App::Game::Shop {

namespace {
bool IsUnlocked(const Manager::SkinData& skin, int32_t no) {
  return std::any_of(skin.Unlocks.begin(), skin.Unlocks.end(), [no](const auto& u) { return u.No == no; });
}
}  // namespace

void SkinUtil::SetNextCostume(Manager::SkinData& skin, const Data::ICostumeCatalog& data) {
  // The first of the least OrderBonus wins, which is a stable ordering's first element.
  bool found = false;
  Data::CostumeUnlockInfo best;
  for (size_t i = 0; i < data.CostumeCount(); ++i) {
    const Data::CostumeUnlockInfo c = data.CostumeAt(i);
    if (c.UnlockType != Data::UnlockType::Bonus || IsUnlocked(skin, c.No)) continue;
    if (!found || c.OrderBonus < best.OrderBonus) {
      best = c;
      found = true;
    }
  }
  skin.NextCostumeNo = found ? best.No : -1;
}

void SkinUtil::UnlockSkin(Manager::SkinData& skin, int32_t unlockNo, const Data::ICostumeCatalog* data) {
  if (!IsUnlocked(skin, unlockNo)) skin.Unlocks.push_back({Data::SkinType::Costume, unlockNo});
  skin.CostumeNo = unlockNo;
  if (data) SetNextCostume(skin, *data);
}

}  // namespace Frostline::App::Game::Shop
