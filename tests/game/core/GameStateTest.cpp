/*
 * Drives the game controller, the time controller and the ID source by direct calls and stepped
 * frames. Tests take the shared controller from Controller(), change its state and step only where
 * something waits for a frame or for game time. The game mode, time scale and log sink are global,
 * so the fixture or the test itself puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/core/IdentificationManager.h"
#include "game/core/TimeController.h"
#include "game/core/data/SmallRecords.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using namespace Frostline::App;
using Frostline::App::Manager::GameController;
using Frostline::App::Manager::TimePriority;
using Frostline::App::Manager::TimeController;

class GameStateTest : public FrostlineTest::GameFixture {
 protected:
  // Set before a test first asks for the controller, because the mode decides whether it opens at
  // Top or at BonusStart.
  GameStateTest() { GameController::GameMode = GameMode::Default; }
  ~GameStateTest() override {
    GameController::GameMode = GameMode::Undefined;
    Log::SetSink(nullptr);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
  // controller is therefore reported just before it is dereferenced.
  GameController& Controller() {
    auto* c = GameController::Instance();
    EXPECT_NE(c, nullptr);
    return *c;
  }
};

TEST_F(GameStateTest, LogsInitThenEntersTopOneFrameLater) {
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  GameController& c = Controller();
  std::vector<GameStatus> seen;
  c.OnStatusObservable().Subscribe([&](GameStatus s) { seen.push_back(s); }).AddTo(c);
  Step();  // Start: logger and set-up
  EXPECT_EQ(c.Status(), GameStatus::Init);
  Step();
  EXPECT_EQ(c.Status(), GameStatus::Top);
  // The exact list also shows that Init reaches the observer only once.
  EXPECT_EQ(seen, (std::vector<GameStatus>{GameStatus::Init, GameStatus::Top}));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Init"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Top"), lines.end());
}

TEST_F(GameStateTest, BonusModeStartsAtBonusStartAndCompletesIntoNewCostumeAtOnce) {
  GameController::GameMode = GameMode::Bonus;
  GameController& c = Controller();
  Step(2);
  EXPECT_EQ(c.Status(), GameStatus::BonusStart);
  // An observer subscribed after the controller sees NewCostume before Complete, with no frame
  // between them, and still receives both.
  std::vector<GameStatus> later;
  c.OnStatusObservable().Subscribe([&](GameStatus s) { later.push_back(s); }).AddTo(c);
  // Drops whatever subscribing itself delivered, so the list holds just the changes made below.
  later.clear();
  c.SetStatus(GameStatus::Play);
  c.SetStatus(GameStatus::Complete);
  EXPECT_EQ(c.Status(), GameStatus::NewCostume);
  // Complete reaches the controller's own handler first, which sets NewCostume inside that
  // delivery, and the inner change gets to this observer before the outer one. The last value
  // received is thus Complete while Status() is NewCostume, so an observer must not take the
  // latest delivery for the current status.
  EXPECT_EQ(later, (std::vector<GameStatus>{GameStatus::Play, GameStatus::NewCostume, GameStatus::Complete}));
}

TEST_F(GameStateTest, HeartsClampAndTheDisplayFollowsInGameTime) {
  GameController& c = Controller();
  c.HeartMax = 10;
  c.AddHeart(3, 0.0f);
  // 3 - 5 would be -2 and is held at 0; the 20 added next is held at HeartMax, 10.
  c.AddHeart(-5, 0.0f);
  EXPECT_EQ(c.HeartNum(), 0);
  EXPECT_EQ(c.HeartDisplayNum(), 0);
  c.AddHeart(20, 0.0f);
  EXPECT_EQ(c.HeartNum(), 10);
  c.AddHeart(-10, 0.0f);

  c.AddHeart(2, 0.5f);
  EXPECT_EQ(c.HeartNum(), 2);
  EXPECT_EQ(c.HeartDisplayNum(), 0);
  // At half speed 0.6 real seconds are 0.3 of game time, short of the 0.5 wait. Another 0.5 brings
  // it to 0.55, and the display catches up.
  Time::SetTimeScale(0.5f);
  StepSeconds(0.6);
  EXPECT_EQ(c.HeartDisplayNum(), 0) << "slow motion stretches the wait";
  StepSeconds(0.5);
  EXPECT_EQ(c.HeartDisplayNum(), 2);
  Time::SetTimeScale(1.0f);
}

TEST_F(GameStateTest, PendingDisplayUpdateDroppedWithTheController) {
  GameController& c = Controller();
  c.HeartMax = 10;
  int shown = 0;
  c.AddHeart(2, 0.5f);
  auto watch = c.OnHeartDisplayObservable().Subscribe([&](int v) { shown = v; });
  // The reference c is dead from here on. The subscription is held by the test and not tied to the
  // controller, so a late update would still have a listener to reach.
  Object::DestroyImmediate(c.gameObject());
  StepSeconds(1.0);
  EXPECT_EQ(shown, 0);
}

// Unlike hearts, the count has no upper stop. The display keeps 200 until the delay of the second
// add has run out.
TEST_F(GameStateTest, DiamondsAreNotClamped) {
  GameController& c = Controller();
  c.AddDiamond(200, 0.0f);
  c.AddDiamond(5, 0.2f);
  EXPECT_EQ(c.DiamondNum(), 205);
  EXPECT_EQ(c.DiamondDisplayNum(), 200);
  StepSeconds(0.3);
  EXPECT_EQ(c.DiamondDisplayNum(), 205);
}

TEST_F(GameStateTest, MoneyAndRates) {
  struct Case {
    std::vector<int> adds;
    float rate;  // 0: no rate applied after the adds
    int shown;
  };
  // The 12.5 from 10 * 1.25 must show 13 and the 7.7 from 7 * 1.1 must show 8, so cutting off the
  // fraction would fail both.
  const Case cases[] = {{{10}, 1.5f, 15}, {{10}, 1.25f, 13}, {{3, 2}, 0.0f, 5}, {{7}, 1.1f, 8}, {{0}, 2.0f, 0}};
  for (const Case& k : cases) {
    // A fresh controller for each case, so money from the last one does not carry over.
    GameObject* go = GameObject::Create("Money");
    auto* c = go->AddComponent<GameController>();
    for (int a : k.adds) c->AddMoney(a);
    if (k.rate != 0.0f) c->SetMoneyRate(k.rate);
    EXPECT_EQ(c->Money(), k.shown);
    Object::DestroyImmediate(go);
  }
  GameController& c = Controller();
  c.AddMoney(10);
  c.SetMoneyRate(1.5f);
  c.AddMoney(1);
  // The rate changes what is shown and not the base: 15 is shown over a base of 10, and adding 1
  // gives 11, not 16.
  EXPECT_EQ(c.Money(), 11) << "a new add drops the rate";
  EXPECT_EQ(c._MoneyBase, 11);
}

TEST_F(GameStateTest, PoseSetsRotateWithTheLevelNumber) {
  struct Case {
    int sets, displayNo, expected;
  };
  // The set is (level - 1) modulo the number of sets: level 9 with 4 sets gives 8 % 4 = 0. No sets
  // and level 0 both have to give 0, since the plain formula would divide by zero or yield -1.
  const Case cases[] = {{4, 1, 0}, {4, 4, 3}, {4, 5, 0}, {4, 9, 0}, {4, 2, 1}, {0, 5, 0}, {4, 0, 0}, {3, 7, 0}};
  GameController& c = Controller();
  for (const Case& k : cases) {
    c.StageDisplayNo = k.displayNo;
    c.SetupPoseSet(k.sets);
    EXPECT_EQ(c.PoseSet, k.expected) << k.sets << " sets, level " << k.displayNo;
  }
  GameController::GameMode = GameMode::Bonus;
  c.PoseSet = 2;
  c.SetupPoseSet(4);
  EXPECT_EQ(c.PoseSet, 2) << "bonus mode keeps its pose set";
}

TEST_F(GameStateTest, PlayableOnlyInPlayStatesWithNothingOver) {
  GameController& c = Controller();
  const std::pair<GameStatus, bool> cases[] = {
      {GameStatus::Init, false},     {GameStatus::Top, true},      {GameStatus::Play, true},
      {GameStatus::BonusStart, false}, {GameStatus::BonusWait, true}, {GameStatus::GameOver, false},
      {GameStatus::Complete, false}};
  for (auto [status, playable] : cases) {
    c.SetStatus(status);
    EXPECT_EQ(c.IsPlayable(), playable) << ToString(status);
  }
  c.SetStatus(GameStatus::Play);
  c.IsOverrideScene = true;
  // The status is still Play, so the flag alone must be enough to stop play.
  EXPECT_FALSE(c.IsPlayable());
}

TEST_F(GameStateTest, TimeControllerPriorities) {
  TimeController* t = TimeController::Instance();
  ASSERT_NE(t, nullptr);
  Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  t->Change(0.2f, TimePriority::Default);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  t->Restore(TimePriority::Default);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // A weaker request (higher value) is refused while a stronger one holds.
  t->_Prio = static_cast<TimePriority>(-1);
  t->Change(0.5f, TimePriority::Default);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  t->Restore(TimePriority::Default);
  EXPECT_EQ(t->_Prio, static_cast<TimePriority>(-1)) << "only the owner restores";
  // Hands the hold back to Default, so that the next Change is accepted and there is a slow motion
  // for disabling to undo.
  t->_Prio = TimePriority::Default;
  t->Change(0.3f, TimePriority::Default);
  t->SetEnabled(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "disabling restores normal speed";
}

TEST_F(GameStateTest, IdsRestartAtOneWheneverTheStatusIsInit) {
  GameController& c = Controller();
  GameObject* stage = GameObject::Create("Stage");
  auto* ids = stage->AddComponent<Manager::IdentificationManager>();
  Step(2);
  ASSERT_EQ(c.Status(), GameStatus::Top);
  EXPECT_EQ(ids->GetID(), 1);
  EXPECT_EQ(ids->GetID(), 2);
  EXPECT_EQ(ids->GetID(), 3);
  c.SetStatus(GameStatus::Init);
  // No frame is stepped after the status change, so the restart has to happen within GetID itself;
  // otherwise this would be 4.
  EXPECT_EQ(ids->GetID(), 1);
}

// The integer range leaves out its upper bound, so (2, 5) gives 2, 3 or 4. Equal bounds must
// return exactly that value, and the vector form draws within each axis's own bounds, which pins y
// at 1.
TEST(MinMaxDataTest, Bounds) {
  Frostline::Data::MinMaxDataInt ints(2, 5);
  Frostline::Data::MinMaxDataFloat same(1.5f, 1.5f);
  for (int i = 0; i < 500; ++i) {
    const int v = ints.Random();
    EXPECT_GE(v, 2);
    EXPECT_LT(v, 5);
    EXPECT_EQ(same.Random(), 1.5f);
  }
  Frostline::Data::MinMaxDataVector3 box(Vector3(0, 1, 2), Vector3(1, 1, 3));
  const Vector3 p = box.Random();
  EXPECT_EQ(p.y, 1.0f);
  EXPECT_GE(p.z, 2.0f);
  EXPECT_LE(p.z, 3.0f);
}

}  // namespace
