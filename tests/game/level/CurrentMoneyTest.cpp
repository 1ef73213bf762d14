/*
 * Follows the money counter from a rise in the game's money to the number in its text. A rise of
 * one shows at once, while a bigger one waits and then counts up over time. After the goal jump
 * the value is shown without counting, and in bonus mode the counter hides its object.
 */
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actor/Action.h"
#include "game/level/money/CurrentMoney.h"

namespace {

using namespace Engine;
using Frostline::App::Game::Money::CurrentMoney;

class CurrentMoneyTest : public FrostlineTest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("CurrentCoin");
    text_ = go->AddComponent<Text>();
    counter_ = go->AddComponent<CurrentMoney>();
    Step(1);
  }
  // std::stoi throws when the text does not begin with a number, so an empty counter fails the
  // test.
  int Shown() const { return std::stoi(text_->text); }
  Text* text_ = nullptr;
  CurrentMoney* counter_ = nullptr;
};

TEST_F(CurrentMoneyTest, RisesOfOneShowAtOnceBiggerOnesCountUp) {
  game_->AddMoney(1);
  EXPECT_EQ(Shown(), 1);
  game_->AddMoney(5);
  StepSeconds(0.4);
  EXPECT_EQ(Shown(), 1) << "waiting 0.5 s";
  // Now 0.75 s after the rise: the 0.5 s wait is over and the count is under way between 1 and 6.
  StepSeconds(0.35);
  EXPECT_GT(Shown(), 1);
  EXPECT_LT(Shown(), 6);
  StepSeconds(0.3);
  EXPECT_EQ(Shown(), 6);

  // A rise while the count waits keeps its start and stretches the count.
  game_->AddMoney(5);
  StepSeconds(0.2);
  game_->AddMoney(5);
  // The first wait goes on, 0.5 - 0.2 = 0.3 s, instead of starting again.
  EXPECT_NEAR(counter_->countDelay(), 0.3f, 0.02f);
  EXPECT_NEAR(counter_->countLength(), 0.7f, 0.02f);
  StepSeconds(0.25);
  EXPECT_EQ(Shown(), 6);
  StepSeconds(0.8);
  // Both rises arrive in one count, 6 + 5 + 5 = 16, at 1.25 s, just after 0.5 + 0.7 = 1.2 s.
  EXPECT_EQ(Shown(), 16);
}

TEST_F(CurrentMoneyTest, JumpsToEachValueAfterTheGoalJump) {
  hub_->SetAction(Frostline::App::Game::Actor::Action::GoalJump);
  game_->AddMoney(10);
  Step(1);
  EXPECT_EQ(Shown(), 10);
}

TEST_F(CurrentMoneyTest, HiddenInBonusStages) {
  Frostline::Instance::SetGameMode(Frostline::App::GameMode::Bonus);
  GameObject* go = GameObject::CreateWithTransform<RectTransform>("BonusCoin");
  go->AddComponent<Text>();
  go->AddComponent<CurrentMoney>();
  Step(1);
  EXPECT_FALSE(go->activeSelf());
  // The mode outlives this test, so it is put back for the next ones.
  Frostline::Instance::SetGameMode(Frostline::App::GameMode::Undefined);
}

}  // namespace
