/*
 * Checks the tuning and costume data the game ships with, and the loaders that hand such data out.
 * Loads are made on behalf of an owner object, and the holder test shows that destroying the owner
 * releases the asset. The holder tests run on a small fixture folder instead of the shipped
 * assets, so their counts do not change with game content.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataSkin.h"
#include "game/core/data/DataStage.h"
#include "game/core/data/DataSystem.h"
#include "game/core/res/Holder.h"
#include "game/core/res/Skin.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using namespace Frostline;
using App::Game::Res::Skin;
using App::Game::Res::TemplateArrayHolder;

class ShippedDataTest : public FrostlineTest::GameFixture {};

TEST_F(ShippedDataTest, TuningAndCostumesHoldRealValues) {
  GameObject* owner = GameObject::Create("Owner");
  auto game = Assets::Load<Data::DataGame>("DataGame", owner);
  ASSERT_NE(game, nullptr);
  ASSERT_GE(game->Player.PoseSetColors.size(), 4u);
  for (const auto& set : game->Player.PoseSetColors) {
    ASSERT_EQ(set.Count(), 3);
    // The three poses of a set must not look alike.
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) {
        // Sums the differences of red, green and blue and ignores alpha. Two colours 0.2 apart in
        // two channels reach only 0.4 and fail.
        const Color d = set.Array[a] - set.Array[b];
        EXPECT_GT(std::abs(d.r) + std::abs(d.g) + std::abs(d.b), 0.5f);
      }
    }
  }
  EXPECT_EQ(game->Player.GoalHeartRates.size(), 9u);
  EXPECT_EQ(game->Player.GoalCoinRates.size(), 9u);
  EXPECT_GE(game->Player.SpeedMax, game->Player.MoveSpeed);
  EXPECT_GT(game->Player.JumpComboYBefore.endTime(), 0.0f);

  auto skins = Assets::Load<Data::DataSkin>("DataSkin", owner);
  ASSERT_NE(skins, nullptr);
  ASSERT_GE(skins->Costumes.size(), 8u);
  ASSERT_NE(skins->Find(0), nullptr);
  // Costume 0 must need no unlocking, so there is a costume to wear before anything is bought or
  // won.
  EXPECT_EQ(skins->Find(0)->UnlockType, Data::UnlockType::None);
  int money = 0, bonus = 0;
  for (const auto& s : skins->Costumes) {
    EXPECT_FALSE(s.Guid.empty());
    // Each comparison adds 0 or 1, so both ways of unlocking are counted in one pass.
    money += s.UnlockType == Data::UnlockType::Money;
    bonus += s.UnlockType == Data::UnlockType::Bonus;
  }
  EXPECT_GT(money, 0);
  EXPECT_GT(bonus, 0);
  EXPECT_NE(Assets::Load<Data::DataSystem>("DataSystem", owner), nullptr);
}

// The flag changes only the folder; the costume number stays the same in both variants.
TEST(SkinKeyTest, CostumeKeys) {
  EXPECT_EQ(Skin::Key(12, false), "Costumes/12");
  EXPECT_EQ(Skin::Key(12, true), "CNCostumes/12");
}

class HolderTest : public FrostlineTest::GameFixture {
 protected:
  HolderTest() : GameFixture(std::string(FROSTLINE_TEST_FIXTURES) + "/managers") {}
};

TEST_F(HolderTest, HolderTemplatesHandOutTheirData) {
  GameObject* owner = GameObject::Create("Owner");
  auto templates = TemplateArrayHolder::Get("Assets/Set.prefab", owner);
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_NE(templates[0], nullptr);
  // Two templates come out of one prefab, and the prefab is loaded once for both.
  EXPECT_EQ(AssetSystem::Get().store().loadCount("Assets/Set.prefab"), 1);
  Object::DestroyImmediate(owner);
  EXPECT_EQ(AssetSystem::Get().store().loadCount("Assets/Set.prefab"), 0) << "released with its owner";
}

TEST_F(HolderTest, EmptyStageNameAsksForTheEmptyKey) {
  // The failed lookup may log, so the output is swallowed for this call and the sink is removed
  // again afterwards.
  Log::SetSink([](LogLevel, std::string_view) {});
  Data::DataStage stages;
  Data::DataStage::OrderData unnamed;
  GameObject* owner = GameObject::Create("Owner");
  EXPECT_EQ(stages.LoadStage(unnamed, owner), nullptr);
  Log::SetSink(nullptr);
}

}  // namespace
