/*
 * Tests the coin counter that follows the saved coin total, and the burst of coins on the result.
 * The fixture builds a small overlay from a text, an icon and an inactive coin pool; tests then
 * write the saved total or change the game status, step time, and read the text, the icon's scale
 * and the number of active pooled units. Delays are tested from both sides, just before and just
 * after they run out.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/pooler/Holder.h"
#include "game/core/pooler/Pooler.h"
#include "game/foundation/Instance.h"
#include "game/level/money/Coin.h"
#include "game/level/money/GetMoney.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using Frostline::App::GameStatus;
using Frostline::App::Game::Money::Coin;
using Frostline::App::Game::Money::GetMoney;

class MoneyCounterTest : public FrostlineTest::GameFixture {
 protected:
  void SetUp() override {
    GameObject* root = GameObject::CreateWithTransform<RectTransform>("CoinOverlay");
    root->AddComponent<Canvas>();
    GameObject* textGo = GameObject::CreateWithTransform<RectTransform>("Text");
    textGo->transform()->SetParent(root->transform(), false);
    text_ = textGo->AddComponent<Text>();
    icon_ = GameObject::CreateWithTransform<RectTransform>("Icon")->transform();
    icon_->SetParent(root->transform(), false);
    // The coin pool, inactive until the overlay wakes it.
    GameObject* poolGo = GameObject::CreateWithTransform<RectTransform>("Pool");
    // Kept inactive so that a test can see the overlay switch it on.
    poolGo->SetActive(false);
    poolGo->transform()->SetParent(root->transform(), false);
    pooler_ = poolGo->AddComponent<Frostline::App::Pooler::Pooler>();
    ContentStore& store = AssetSystem::Get().store();
    pooler_->_Template = Prefab::Parse(Json::parse(R"({"Name": "Unit", "Components": [
        {"Type": "Frostline.App.Pooler.Holder"}, {"Type": "Frostline.App.Game.Money.MoneyUnit"}]})"),
                                       "unit.prefab", store, store.errors());
    coin_ = root->AddComponent<Coin>();
    coin_->_TextCoin = text_;
    coin_->_TransIcon = icon_;
    // Scale 1 at both ends and 2 in the middle: any value above 1 means a pop is running, and a
    // finished one leaves no trace.
    coin_->_IconCurve = AnimationCurve({{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}});
    Step(1);
  }
  // A reference into the save itself. Writing to it notifies nobody, so the counter has to notice
  // the change during a step.
  int& Saved() { return Frostline::Instance::save()->Game().Coin; }
  int Shown() { return std::stoi(text_->text); }
  // Counts active units only; those back in the pool are inactive and are left out by the false
  // argument.
  int FlyingUnits() {
    int n = 0;
    for (auto* h : pooler_->GetComponentsInChildren<Frostline::App::Pooler::Holder>(false)) n += h != nullptr;
    return n;
  }

  Text* text_ = nullptr;
  Transform* icon_ = nullptr;
  Coin* coin_ = nullptr;
  Frostline::App::Pooler::Pooler* pooler_ = nullptr;
};

TEST_F(MoneyCounterTest, ARiseOfOneShowsAtOnceARiseOfTwoCountsUpAfterTheDelay) {
  EXPECT_EQ(Coin::Get(), coin_);
  EXPECT_TRUE(pooler_->gameObject()->activeSelf()) << "the overlay wakes its coin pool";
  EXPECT_EQ(Shown(), 0);

  Saved() = 1;
  Step(1);
  EXPECT_EQ(Shown(), 1);
  // Longer than the 0.8 s delay, so a delayed count wrongly started for a rise of one would have
  // shown itself by now.
  StepSeconds(0.9);
  EXPECT_EQ(icon_->localScale(), Vector3(1.0f)) << "no pop for a rise of one";

  // From 1 to 3 is a rise of two, the smallest that is delayed and counted.
  Saved() = 3;
  Step(1);
  StepSeconds(0.7);
  EXPECT_EQ(Shown(), 1) << "still waiting out the 0.8 s delay";
  StepSeconds(0.2);
  EXPECT_GT(icon_->localScale().x, 1.0f) << "the icon pops as the count starts";
  // About 1.4 s after the change, the delay and the count are both over.
  StepSeconds(0.5);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(coin_->targetValue(), 3);

  Saved() = 1;  // a drop shows at once
  Step(1);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(MoneyCounterTest, CoinsAddedWhileACountWaitsStartWithIt) {
  Saved() = 10;
  Step(1);
  StepSeconds(0.3);
  Saved() = 20;  // 0.5 s of the first delay left
  Step(1);
  StepSeconds(0.4);
  EXPECT_EQ(Shown(), 0) << "0.7 s in: neither count has started";
  // Had the second rise restarted the 0.8 s delay at 0.3 s, nothing would move before 1.1 s; a
  // value above 0 at 0.9 s rules that out.
  StepSeconds(0.2);
  const int mid = Shown();
  EXPECT_GT(mid, 0) << "0.9 s in: counting, as the first one would have been";
  EXPECT_LT(mid, 20);
  StepSeconds(0.8);
  EXPECT_EQ(Shown(), 20);
}

TEST_F(MoneyCounterTest, SecondOverlayDestroysItself) {
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<Coin>();
  // The reference turns null on destruction, while the raw pointer would dangle.
  Ref<GameObject> ref(other);
  Step(1);
  EXPECT_EQ(Coin::Get(), coin_);
  EXPECT_FALSE(ref) << "destroyed";
}

TEST(GetMoneyBurst, PicturesByGoalSteps) {
  // The steps sit on both sides of each threshold: 9 and up gives 20, 7 to 8 gives 15, 4 to 6
  // gives 10, and below that 5.
  const std::pair<int, int> cases[] = {{9, 20}, {12, 20}, {8, 15}, {7, 15}, {6, 10}, {4, 10}, {3, 5}, {0, 5}};
  for (auto [steps, n] : cases) EXPECT_EQ(GetMoney::BurstCount(steps), n) << steps;
}

TEST_F(MoneyCounterTest, ResultBurstsCoinsOnlyForAPositiveTotal) {
  auto* game = Frostline::Instance::game();
  ASSERT_NE(game, nullptr);
  GameObject* resultText = GameObject::CreateWithTransform<RectTransform>("GetMoney");
  resultText->AddComponent<Text>();
  resultText->AddComponent<GetMoney>();
  game->AddMoney(7);
  // Nine goal steps select the largest burst, the 20 units expected below.
  game->GoalStepNum = 9;
  Step(2);
  EXPECT_EQ(resultText->GetComponent<Text>()->text, "7");
  game->SetStatus(GameStatus::Complete);
  StepSeconds(0.1);
  EXPECT_EQ(FlyingUnits(), 0) << "the burst waits 0.2 s";
  // 0.3 s after completion the 0.2 s wait is over and the full burst is out, with no unit back
  // yet.
  StepSeconds(0.2);
  EXPECT_EQ(FlyingUnits(), 20);
  StepSeconds(2.0);
  EXPECT_EQ(FlyingUnits(), 0) << "every coin flew into the icon and went back";
}

TEST_F(MoneyCounterTest, ResultWithNoCoinsBurstsNothing) {
  auto* game = Frostline::Instance::game();
  GameObject* resultText = GameObject::CreateWithTransform<RectTransform>("GetMoney");
  resultText->AddComponent<Text>();
  resultText->AddComponent<GetMoney>();
  // No money was added, so the total is 0 when the game completes.
  Step(2);
  game->SetStatus(GameStatus::Complete);
  // Well past the 0.2 s wait, so a burst would be visible.
  StepSeconds(0.5);
  EXPECT_EQ(FlyingUnits(), 0);
}

}  // namespace
