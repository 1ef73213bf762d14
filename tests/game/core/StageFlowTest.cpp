// The stage presenter on the shipped stage scene: set-up from the save, advancing after a stage,
// settling a bonus stage, the reloads, and a run of twelve stages from start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/core/ResourceManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/shell/ads/mediation/AdMediation.h"
#include "game/core/data/DataStage.h"
#include "game/core/SceneManager.h"
#include "game/core/scene/Init.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Count.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"
#include "game/shell/analytics/AttributionService.h"
#include "game/shell/analytics/ProgressionAnalytics.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
using Frostline::App::Manager::GameData;
using Frostline::App::Scene::Stage;
namespace Instance = Frostline::Instance;

class StageFlowTest : public GameFixture {
 protected:
  ~StageFlowTest() override {
    GameController::GameMode = GameMode::Undefined;
    Engine::Log::SetEnabled(true);
  }

  // Writes the save files as `prepare` leaves them, then loads the stage scene, which reads them.
  Stage* LoadStage(const std::function<void(GameData&)>& prepare) {
    auto* save = Instance::save();
    prepare(save->Game());
    EXPECT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);  // the controller enters Top / BonusStart; the presenter has started
    return CurrentStage();
  }
  static Stage* CurrentStage() { return Engine::FindObjectOfType<Stage>(); }
  static GameData& Saved() { return Instance::save()->Game(); }
  static GameController& Game() { return *Instance::game(); }
  static void Complete() { Game().SetStatus(GameStatus::Complete); }
};

// The level number decides the bonus turn; the next stage and level number advance together.
TEST_F(StageFlowTest, EveryThirdLevelIsFollowedByABonusStage) {
  struct Case {
    int level;
    GameMode next;
  };
  for (Case c : {Case{3, GameMode::Bonus}, Case{4, GameMode::Default}, Case{6, GameMode::Bonus}}) {
    SCOPED_TRACE(c.level);
    Stage* stage = LoadStage([&](GameData& d) {
      d.PlayingMode = GameMode::Default;
      d.PlayingStageNo = 2;
      d.StageDisplayNo = c.level;
      d.BonusStageNo = 101;
    });
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(Game().StageNo, 2);
    EXPECT_EQ(Game().StageIndex, 1);
    EXPECT_EQ(Game().StageDisplayNo, c.level);
    EXPECT_EQ(stage->StageObject()->name(), "Stage02");
    EXPECT_NE(stage->StageObject()->tag(), Frostline::App::Tag::Game::StageRoot);
    Game().AddMoney(40);
    const int coins = Saved().Coin;
    Complete();
    EXPECT_EQ(Saved().PlayingStageNo, 3);
    EXPECT_EQ(Saved().StageDisplayNo, c.level + 1);
    EXPECT_EQ(Saved().PlayingMode, c.next);
    EXPECT_EQ(Game().NextGameMode, c.next);
    // The bonus list moves on only for a bonus turn.
    EXPECT_EQ(Saved().BonusStageNo, c.next == GameMode::Bonus ? 102 : 101);
    EXPECT_EQ(Saved().Coin, coins + 40);
    EXPECT_TRUE(Instance::save()->GetStageData(GameMode::Default, 2).IsClear);
  }
}

// Counts stop at their limit instead of wrapping negative (and being saved so).
TEST_F(StageFlowTest, CoinsLevelsRoundsAndDiamondsStopAtTheirLimit) {
  using Frostline::Utility::MaxCount;
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  LoadStage([&](GameData& d) {
    d.PlayingMode = GameMode::Default;
    d.PlayingStageNo = stages->Order.back().StageNo;  // the round moves on too
    d.StageDisplayNo = MaxCount;
    d.Round = MaxCount;
    d.Coin = MaxCount - 5;
  });
  Game().AddMoney(MaxCount);
  Game().AddMoney(MaxCount);
  EXPECT_EQ(Game().Money(), MaxCount);
  Game().SetMoneyRate(5.0f);
  EXPECT_EQ(Game().Money(), MaxCount);
  Complete();
  EXPECT_EQ(Saved().Coin, MaxCount);
  EXPECT_EQ(Saved().StageDisplayNo, MaxCount);
  EXPECT_EQ(Saved().Round, MaxCount);

  LoadStage([&](GameData& d) {
    d.PlayingMode = GameMode::Bonus;
    d.DiamondNum = MaxCount - 1;
  });
  Game().AddDiamond(10, 0.0f);
  EXPECT_EQ(Game().DiamondNum(), MaxCount);
}

TEST_F(StageFlowTest, BonusStageShowsTheLevelNumberDividedByThree) {
  for (auto [saved, shown] : {std::pair{4, 1}, std::pair{7, 2}, std::pair{10, 3}}) {
    SCOPED_TRACE(saved);
    Stage* stage = LoadStage([&](GameData& d) {
      d.PlayingMode = GameMode::Bonus;
      d.StageDisplayNo = saved;
      d.BonusStageNo = 999;  // no longer in the list: the first bonus stage
    });
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(Instance::GameMode(), GameMode::Bonus);
    EXPECT_EQ(Game().StageDisplayNo, shown);
    EXPECT_EQ(Game().StageNo, 101);
    EXPECT_EQ(Saved().BonusStageNo, 101);
    EXPECT_EQ(stage->StageObject()->name(), "Bonus01");
    EXPECT_EQ(stage->StageObject()->tag(), Frostline::App::Tag::Game::StageRoot);
    EXPECT_EQ(Game().Status(), GameStatus::BonusStart);
  }
}

TEST_F(StageFlowTest, PastTheLastStagePlayContinuesAtTheLoopStartInTheNextRound) {
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  const int last = stages->Order.back().StageNo;
  LoadStage([last](GameData& d) {
    d.PlayingStageNo = last;
    d.StageDisplayNo = 8;
    d.Round = 1;
  });
  ASSERT_EQ(Game().StageIndex, static_cast<int>(stages->Order.size()) - 1);
  Complete();
  EXPECT_EQ(Saved().PlayingStageNo, stages->Order[1].StageNo);  // Order[StageNoLoopStart - 1]
  EXPECT_EQ(Saved().Round, 2);
  EXPECT_EQ(Saved().StageDisplayNo, 9);  // the level number does not wrap
  EXPECT_EQ(Instance::save()->GetStageData(GameMode::Default, last).Round, 1);
}

TEST_F(StageFlowTest, CompletionIsSavedOneFrameLater) {
  LoadStage([](GameData& d) { d.PlayingStageNo = 1; });
  Complete();
  // Read the files back through a fresh save manager.
  auto reread = [] {
    Engine::Object::DestroyImmediate(Instance::save()->gameObject());
    return Saved().PlayingStageNo;
  };
  EXPECT_EQ(reread(), 1);
  LoadStage([](GameData& d) { d.PlayingStageNo = 1; });
  Complete();
  Step(2);
  EXPECT_EQ(reread(), 2);
}

TEST_F(StageFlowTest, TwoNextRequestsWithinATenthOfASecondReloadOnce) {
  Stage* stage = LoadStage([](GameData&) {});
  Engine::Ref<Stage> first(stage);
  stage->OnNext();
  stage->OnNext();
  EXPECT_EQ(Engine::Scenes::Loader().pendingCount(), 1u);
  Step(1);
  EXPECT_EQ(first.Get(), nullptr);
  Stage* second = CurrentStage();
  ASSERT_NE(second, nullptr);
  Step(1);
  // Back is for other screens: the stage does not leave on it.
  second->OnBack();
  EXPECT_EQ(Engine::Scenes::Loader().pendingCount(), 0u);
  StepSeconds(0.2);
  second->OnReload();
  EXPECT_EQ(Engine::Scenes::Loader().pendingCount(), 1u);
}

TEST_F(StageFlowTest, DiamondsCarryOverUntilTheGaugeIsFull) {
  const int max = 140;  // DataGame.Bonus.MaxDiamondNum
  // Below the gauge: the diamonds wait for the next bonus stage.
  LoadStage([](GameData& d) {
    d.PlayingMode = GameMode::Bonus;
    d.DiamondNum = 50;
  });
  ASSERT_EQ(Game().DiamondMax, max);
  EXPECT_EQ(Game().DiamondNum(), 50);
  EXPECT_EQ(Game().DiamondDisplayNum(), 50);
  const int costume = Saved().Skin.NextCostumeNo;
  ASSERT_GE(costume, 0);
  Game().AddDiamond(30, 0.0f);
  Complete();
  EXPECT_EQ(Game().Status(), GameStatus::NewCostume);
  EXPECT_EQ(Saved().DiamondNum, 80);
  EXPECT_EQ(Saved().PlayingMode, GameMode::Default);
  EXPECT_EQ(Game().NextGameMode, GameMode::Default);
  EXPECT_EQ(Saved().Skin.NextCostumeNo, costume);

  // Reaching it unlocks and dresses the costume being worked towards.
  LoadStage([](GameData& d) {
    d.PlayingMode = GameMode::Bonus;
    d.DiamondNum = 170;
  });
  const int coins = Saved().Coin;
  Game().AddDiamond(10, 0.0f);
  Complete();
  EXPECT_EQ(Saved().DiamondNum, 0);
  EXPECT_EQ(Saved().Skin.CostumeNo, costume);
  EXPECT_NE(Saved().Skin.NextCostumeNo, costume);
  EXPECT_EQ(Saved().Coin, coins);

  // With no costume left the reward is coins.
  LoadStage([](GameData& d) {
    d.PlayingMode = GameMode::Bonus;
    d.DiamondNum = max;
  });
  Saved().Skin.NextCostumeNo = -1;
  const int before = Saved().Coin;
  Complete();
  EXPECT_EQ(Saved().DiamondNum, 0);
  EXPECT_EQ(Saved().Coin, before + 1000);  // DataGame.Bonus.MoneyReward
}

TEST_F(StageFlowTest, AnUnfinishedCleanupJobKeepsTheScene) {
  Stage* stage = LoadStage([](GameData&) {});
  Engine::Ref<Stage> ref(stage);
  int started = 0;
  bool done = false;
  int secondStarted = 0;
  stage->AddCleanupList({[&] { ++started; }, [&] { return done; }});
  stage->AddCleanupList({[&] { ++secondStarted; }, [] { return true; }});
  stage->OnReload();
  Step(30);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(secondStarted, 0);  // jobs run in order
  EXPECT_NE(ref.Get(), nullptr);
  EXPECT_EQ(Engine::Scenes::Loader().pendingCount(), 0u);
  done = true;
  Step(2);
  EXPECT_EQ(secondStarted, 1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_NE(CurrentStage(), nullptr);
}

// Start-up, then twelve runs: ordinary stages completed, bonus stages completed into the
// new-costume screen, each followed by Next, which reloads the stage scene with the advanced save.
TEST_F(StageFlowTest, TwelveRunsFromStartUp) {
  Frostline::App::Scene::Init::IsDoneCheckPermission = false;
  const bool multiTouch = Engine::Input::multiTouchEnabled();
  Engine::Input::SetMultiTouchEnabled(true);
  Engine::Scenes::Loader().LoadSceneNow("Init", Engine::LoadSceneMode::Single);
  Step(3);
  // Start-up quiets the engine's log and multi-touch.
  EXPECT_FALSE(Engine::Log::enabled());
  EXPECT_FALSE(Engine::Input::multiTouchEnabled());
  Engine::Log::SetEnabled(true);
  Engine::Input::SetMultiTouchEnabled(multiTouch);
  EXPECT_TRUE(Frostline::App::Scene::Init::IsDoneCheckPermission);
  EXPECT_TRUE(Frostline::Utility::ProgressionAnalytics::IsInitialized);
  const std::string key = Instance::res()->AppSettings()->Attribution.ApiKey;
  EXPECT_TRUE(Frostline::Utility::AttributionService::GetInstance(key).connected());
  EXPECT_EQ(Engine::Scenes::Loader().loadedSceneNames(), std::vector<std::string>{"Stage"});
  // Kept across loads: the save manager (it holds progress a failed write could not store), the
  // sound manager (music plays on through reloads) and the ad-mediation service's object; the
  // start-up splash only until it has faded over the stage.
  auto kept = Engine::World::Current()->persistentScene().GetRootGameObjects();
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](Engine::GameObject* go) { return go->name() == "Splash"; }), 1);
  StepSeconds(0.6);
  kept = Engine::World::Current()->persistentScene().GetRootGameObjects();
  ASSERT_EQ(kept.size(), 3u);
  int saves = 0, sounds = 0, mediation = 0;
  for (Engine::GameObject* go : kept) {
    saves += go->GetComponent<Frostline::App::Manager::SaveManager>() != nullptr;
    sounds += go->GetComponent<Frostline::App::Manager::SoundManager>() != nullptr;
    mediation += go->GetComponent<Frostline::Ad::Mediation::AdMediation>() != nullptr;
  }
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(mediation, 1);

  struct After {
    int stageNo, displayNo, round;
    GameMode mode;
    int bonusNo;
  };
  const GameMode D = GameMode::Default, B = GameMode::Bonus;
  // With the shipped list of twelve stages the first round lasts all twelve runs; the bonus turns
  // walk the bonus list in order.
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  ASSERT_GE(stages->Order.size(), 10u);
  const auto& bonusList = stages->OrderBonus;
  auto bonusNo = [&](int k) { return bonusList[static_cast<size_t>(k) % bonusList.size()].StageNo; };
  auto no = [&](int i) { return stages->Order[static_cast<size_t>(i)].StageNo; };
  const After expected[12] = {
      {no(1), 2, 1, D, 0},           {no(2), 3, 1, D, 0},           {no(3), 4, 1, B, bonusNo(0)},
      {no(3), 4, 1, D, bonusNo(0)},  {no(4), 5, 1, D, bonusNo(0)},  {no(5), 6, 1, D, bonusNo(0)},
      {no(6), 7, 1, B, bonusNo(1)},  {no(6), 7, 1, D, bonusNo(1)},  {no(7), 8, 1, D, bonusNo(1)},
      {no(8), 9, 1, D, bonusNo(1)},  {no(9), 10, 1, B, bonusNo(2)}, {no(9), 10, 1, D, bonusNo(2)},
  };
  const int shownBonus[12] = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3};
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    Stage* stage = CurrentStage();
    ASSERT_NE(stage, nullptr);
    const bool bonus = Instance::GameMode() == GameMode::Bonus;
    ASSERT_EQ(Game().Status(), bonus ? GameStatus::BonusStart : GameStatus::Top);
    if (bonus) {
      EXPECT_EQ(Game().StageDisplayNo, shownBonus[run]);
    }
    Complete();
    EXPECT_EQ(Game().Status(), bonus ? GameStatus::NewCostume : GameStatus::Complete);
    Step(2);
    stage->OnNext();
    Step(3);

    // A fresh save manager has read the files the last run wrote.
    const GameData& d = Saved();
    const After& e = expected[run];
    EXPECT_EQ(d.PlayingStageNo, e.stageNo);
    EXPECT_EQ(d.StageDisplayNo, e.displayNo);
    EXPECT_EQ(d.Round, e.round);
    EXPECT_EQ(d.PlayingMode, e.mode);
    EXPECT_EQ(d.BonusStageNo, e.bonusNo);
  }
}

}  // namespace
}  // namespace FrostlineTest
