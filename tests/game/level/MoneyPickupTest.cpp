/*
 * Drives coins, rate plates and the shared coin offset through the item fixture, with contacts
 * injected as hits rather than found by physics. A hit pays into the game's money at once, while
 * the coin's flight takes further steps and ends with its object inactive. The rate plate later
 * multiplies whatever balance the coins left, so the order of hits matters. The offset is static
 * state shared by the movers, so it has to be empty again when a test ends.
 */
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/level/gimmick/CoinRateSetter.h"
#include "game/level/gimmick/Money.h"
#include "game/level/gimmick/MoneyMover.h"
#include "game/level/gimmick/Visibler.h"

namespace {

using namespace Engine;
using namespace Frostline::App::Game::Gimmick;

class MoneyPickupTest : public FrostlineTest::ItemFixture {
 protected:
  Money* MakeCoin(bool customGet = false) {
    auto* coin = Item<Money>("Money");
    // The flag and the remaining component are in place before activation and before the first
    // Step, so the coin never runs half configured.
    coin->gameObject()->AddComponent<MoneyMover>()->IsCustomGet = customGet;
    coin->gameObject()->AddComponent<Visibler>();
    coin->gameObject()->SetActive(true);
    return coin;
  }
};

TEST_F(MoneyPickupTest, ThreePickupsOfFiveAndAPlateOfOnePointThreeMakeTwenty) {
  Money* coins[] = {MakeCoin(), MakeCoin(), MakeCoin()};
  Step(1);
  for (Money* c : coins) c->OnHit(Hit());
  EXPECT_EQ(game_->Money(), 15);
  coins[0]->OnHit(Hit());
  EXPECT_EQ(game_->Money(), 15) << "one contact per coin";
  StepSeconds(0.6);
  for (Money* c : coins) EXPECT_FALSE(c->gameObject()->activeSelf()) << "flown into the counter";

  // Plates on the goal steps: the third one's rate is 1.3.
  GameObject* steps = GameObject::Create("Steps");
  // Overwritten on each pass, so after the loop it holds the last plate made, whose place among
  // its siblings gives the rate.
  CoinRateSetter* third = nullptr;
  for (int i = 0; i < 3; ++i) {
    GameObject* plate = GameObject::Create("Plate");
    plate->transform()->SetParent(steps->transform(), false);
    third = plate->AddComponent<CoinRateSetter>();
  }
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(third->transform(), false);
  auto* text = label->AddComponent<TextMesh>();
  Step(1);
  EXPECT_FLOAT_EQ(third->rate(), 1.3f);
  EXPECT_EQ(text->text, "x1.3");
  // The balance is still 15 here, and 15 times 1.3 is 19.5; truncation would give 19.
  third->OnHit(Hit());
  EXPECT_EQ(game_->Money(), 20) << "ceil(19.5)";
}

TEST_F(MoneyPickupTest, CustomGetCoinsFlyButPayNothing) {
  Money* coin = MakeCoin(true);
  Step(1);
  coin->OnHit(Hit());
  EXPECT_EQ(game_->Money(), 0);
  StepSeconds(0.6);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_NEAR(coin->transform()->localScale().x, 0.1f, 1e-3f) << "shrunk into the counter";
}

TEST_F(MoneyPickupTest, OffsetIsSetByTheFirstMoverAndClearedWithIt) {
  EXPECT_FALSE(MoneyMover::_Offset.has_value());
  Money* first = MakeCoin();
  Step(1);
  EXPECT_TRUE(MoneyMover::_Offset.has_value());
  Money* second = MakeCoin();
  Step(1);
  // The second coin goes first on purpose: destroying the first one at once would empty the offset
  // without showing which mover owns it.
  Object::DestroyImmediate(second->gameObject());
  EXPECT_TRUE(MoneyMover::_Offset.has_value()) << "only the mover that set it clears it";
  Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(MoneyMover::_Offset.has_value());
}

}  // namespace
