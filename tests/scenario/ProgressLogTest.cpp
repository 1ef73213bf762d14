// The progress log on the shipped stage scene: one line when a run clears (with the coins the
// stage flow has just added to the saved wallet) or fails, a new run with each reloaded stage, and
// the summary.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ProgressLog.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::ProgressLog;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;

class ProgressLogTest : public GameFixture {
 protected:
  ~ProgressLogTest() override { GameController::GameMode = GameMode::Undefined; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step(1);
      log.AfterFrame(world());
    }
  }
  // Frames until the stage scene has a fresh controller in its first status after Init.
  GameController* NextRun(uint64_t after) {
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      GameController* g = Engine::FindObjectOfType<GameController>();
      if (g && g->GetInstanceID() != after && !g->IsStatus(GameStatus::Init)) return g;
    }
    return nullptr;
  }

  std::ostringstream out;
  ProgressLog log{out};
};

TEST_F(ProgressLogTest, OneLinePerRunAndASummary) {
  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  GameController* game = NextRun(0);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->IsStatus(GameStatus::Top));
  game->HeartMax = 10;
  game->AddHeart(7, 0.0f);
  game->AddMoney(40);
  game->GoalStepNum = 9;
  game->IsGold = true;
  Frames(5);
  auto* save = Frostline::Instance::save();
  const int committed = save->savesCommitted();
  game->SetStatus(GameStatus::Complete);
  // The clear's save comes a frame later; the line must not run ahead of it (a kill in between
  // would leave the files one run behind what was printed).
  for (int i = 0; i < 5 && out.str().empty(); ++i) {
    EXPECT_EQ(save->savesCommitted(), committed) << "a line without its save";
    Frames(1);
  }
  EXPECT_EQ(save->savesCommitted(), committed + 1);
  ASSERT_EQ(log.runs().size(), 1u) << out.str();
  const ProgressLog::Run& first = log.runs()[0];
  EXPECT_EQ(ProgressLog::Format(first),
            "run 1: mode=stage level=1 stage=1 hearts=7/10 diamonds=0/0 gauge=0/140 steps=9 gold=yes coins=+40 "
            "wallet=40 "
            "outcome=clear frames=" +
                std::to_string(first.frames));
  EXPECT_GE(first.frames, 8);
  EXPECT_FALSE(log.pending());
  EXPECT_EQ(out.str(), ProgressLog::Format(first) + "\n");
  Frames(10);
  EXPECT_EQ(log.runs().size(), 1u) << "a run ends once";

  const uint64_t id = game->GetInstanceID();
  Engine::FindObjectOfType<Frostline::App::Scene::Stage>()->OnNext();
  game = NextRun(id);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->StageDisplayNo, 2);
  game->AddMoney(15);
  game->SetStatus(GameStatus::GameOver);
  Frames(1);
  ASSERT_EQ(log.runs().size(), 2u) << out.str();
  const ProgressLog::Run& second = log.runs()[1];
  EXPECT_FALSE(second.clear);
  EXPECT_EQ(second.level, 2);
  EXPECT_EQ(second.coins, 0) << "a game over keeps no coins";
  EXPECT_EQ(second.wallet, 40);
  EXPECT_NE(ProgressLog::Format(second).find(" coins=+0 wallet=40 outcome=gameover "), std::string::npos);

  log.WriteSummary(2);
  EXPECT_NE(out.str().find("\nsummary: runs=2 clears=1 gameovers=1 gold=1 coins=+40 wallet=40 frames="),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find(" fallbacks=2\n"), std::string::npos);
}

// A bonus run says what it is: its own number (not a level), the diamonds collected of those the
// stage lays, and the gauge's fill after it (carried-over diamonds included) of the gauge's size.
TEST_F(ProgressLogTest, ABonusRunNamesItsNumberItsDiamondsAndTheGauge) {
  auto* save = Frostline::Instance::save();
  auto& d = save->Game();
  d.PlayingMode = GameMode::Bonus;
  d.BonusStageNo = 101;
  d.StageDisplayNo = 4;
  d.DiamondNum = 30;
  ASSERT_TRUE(save->Save());
  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  GameController* game = NextRun(0);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->DiamondNum(), 30) << "carried over";
  game->SetStatus(GameStatus::Play);
  for (int i = 0; i < 2; ++i) {
    game->AddDiamond(1, 0.0f);
    Frames(1);
  }
  game->SetStatus(GameStatus::Complete);
  Frames(5);
  ASSERT_EQ(log.runs().size(), 1u) << out.str();
  EXPECT_NE(ProgressLog::Format(log.runs()[0]).find(
                "mode=bonus bonus=1 stage=101 hearts=0/0 diamonds=2/42 gauge=32/140 steps=0 "),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace FrostlineTest
