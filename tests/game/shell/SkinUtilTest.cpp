// Costume unlocks and the choice of the next bonus costume.
#include <gtest/gtest.h>

#include "game/shell/SkinUtil.h"

using namespace Frostline;
using Data::UnlockType;
using Frostline::App::Game::Shop::SkinUtil;
using Frostline::App::Manager::SkinData;

namespace {
const Data::CostumeList kCostumes({{0, UnlockType::None, 0},
                                   {4, UnlockType::Bonus, 2},
                                   {5, UnlockType::Money, 0},
                                   {6, UnlockType::Bonus, 1},
                                   {7, UnlockType::Bonus, 1},
                                   {8, UnlockType::Bonus, 0}});
}

TEST(SkinUtilTest, NextCostumeIsTheLockedBonusCostumeFirstByOrderThenListPosition) {
  SkinData skin;
  SkinUtil::SetNextCostume(skin, kCostumes);
  EXPECT_EQ(skin.NextCostumeNo, 8);
  skin.Unlocks.push_back({Data::SkinType::Costume, 8});
  SkinUtil::SetNextCostume(skin, kCostumes);
  EXPECT_EQ(skin.NextCostumeNo, 6);  // 6 and 7 tie; 6 comes first in the list
  skin.Unlocks.push_back({Data::SkinType::Costume, 6});
  skin.Unlocks.push_back({Data::SkinType::Costume, 7});
  skin.Unlocks.push_back({Data::SkinType::Costume, 4});
  SkinUtil::SetNextCostume(skin, kCostumes);
  EXPECT_EQ(skin.NextCostumeNo, -1);
}

TEST(SkinUtilTest, UnlockAddsOnceWearsAndMovesTheNextCostumeOn) {
  SkinData skin;
  SkinUtil::UnlockSkin(skin, 8, &kCostumes);
  SkinUtil::UnlockSkin(skin, 5, nullptr);
  EXPECT_EQ(skin.NextCostumeNo, 6);  // not recomputed without data
  SkinUtil::UnlockSkin(skin, 8, &kCostumes);
  ASSERT_EQ(skin.Unlocks.size(), 2u);
  EXPECT_EQ(skin.Unlocks[0].No, 8);
  EXPECT_EQ(skin.Unlocks[1].No, 5);
  EXPECT_EQ(skin.Unlocks[1].Type, Data::SkinType::Costume);
  EXPECT_EQ(skin.CostumeNo, 8);  // an owned costume is still worn again
}
