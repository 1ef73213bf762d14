// The whole program loop, headless with the null renderer and the shipped content, played by the
// autoplay bot in-process: runs end within the frame cap, the perfect bot clears with gold, and a
// 15-run game walks the outer loop (three levels, a bonus stage, three levels, ...) and leaves the
// save where the stage flow says it must be.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "app/ProgressLog.h"
#include "app/SaveCommand.h"
#include "app/ScreenPilot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataStage.h"
#include "game/core/scene/Stage.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"
#include "game/level/presenter/LevelNo.h"
#include "game/foundation/Tag.h"
#include "support/TempDirectory.h"

namespace FrostlineTest {
namespace {

using Frostline::Options;
using Frostline::Program;
using Frostline::ProgressLog;
using Frostline::App::GameMode;
using Frostline::App::Manager::GameController;

// What the shipped stage scene holds, looked at once in a world of its own.
struct Shipped {
  bool skater = false;
  bool goal = false;
  bool screens = false;  // title, result, failure and new-costume screens
  std::vector<int> order, orderBonus;
  int loopStart = 2;
  int maxDiamonds = 0;

  static const Shipped& Get() {
    static const Shipped s = Probe();
    return s;
  }

 private:
  static Shipped Probe() {
    Shipped s;
    TempDirectory data;
    const std::string previous = Engine::Application::persistentDataPath();
    Engine::Application::SetDataDir(data.str());
    Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
    Engine::Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
    {
      Engine::World world;
      Engine::AssetSystem::Install(world, "");
      Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
      for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
      s.skater = Engine::GameObject::FindWithTag("Player") != nullptr;
      s.goal = Engine::GameObject::FindWithTag(Frostline::App::Tag::Game::GoalPos) != nullptr;
      s.screens = true;
      for (const char* name : {"Top", "Result", "Failed", "NewCostume"}) {
        if (!Frostline::ScreenPilot::FindScreen(world, name)) s.screens = false;
      }
      if (auto* stage = world.FindObjectOfType<Frostline::App::Scene::Stage>(true)) {
        if (stage->_DataStage) {
          for (const auto& o : stage->_DataStage->Order) s.order.push_back(o.StageNo);
          for (const auto& o : stage->_DataStage->OrderBonus) s.orderBonus.push_back(o.StageNo);
        }
        if (stage->_DataGame) {
          s.loopStart = stage->_DataGame->System.StageNoLoopStart;
          s.maxDiamonds = stage->_DataGame->Bonus.MaxDiamondNum;
        }
      }
    }
    GameController::GameMode = GameMode::Undefined;
    Engine::Application::SetDataDir(previous);
    return s;
  }
};

class GameRunTest : public ::testing::Test {
 protected:
  ~GameRunTest() override {
    GameController::GameMode = GameMode::Undefined;
    Engine::Log::SetForced(false);
    Engine::Log::SetEnabled(true);
  }

  static bool StagesPlayable() {
    const Shipped& s = Shipped::Get();
    return s.skater && s.goal;
  }

  // Runs the program as `frostline --headless --autoplay MODE --stages N` would.
  int Run(const std::string& mode, int stages, int64_t maxRunFrames = 60 * 300) {
    Options opt;
    opt.headless = true;
    opt.dataDir = data_->str();
    opt.contentDir = FROSTLINE_SOURCE_CONTENT;
    opt.seed = 7;
    opt.autoplay = mode;
    opt.stages = stages;
    opt.maxRunFrames = maxRunFrames;
    const std::string previous = Engine::Application::persistentDataPath();
    log_ = std::make_unique<ProgressLog>(out_);
    const int rc = Program::RunGame(opt, "frostline", log_.get());
    Engine::Application::SetDataDir(previous);
    return rc;
  }

  Engine::Json Save() {
    std::ostringstream json, err;
    EXPECT_EQ(Frostline::SaveCommand::Show(data_->str(), json, err), 0) << err.str();
    return Engine::Json::parse(json.str(), nullptr, false);
  }

  const std::vector<ProgressLog::Run>& runs() const { return log_->runs(); }

  std::unique_ptr<TempDirectory> data_ = std::make_unique<TempDirectory>();
  std::ostringstream out_;
  std::unique_ptr<ProgressLog> log_;
};

TEST_F(GameRunTest, ARunLongerThanTheFrameCapFailsTheProgram) {
  // Ten seconds cannot hold a stage from the title to its end, with or without the stages.
  EXPECT_EQ(Run("idle", 1, 600), 1);
  EXPECT_TRUE(runs().empty());
  EXPECT_NE(out_.str().find("outcome=stuck"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("summary: runs=0 "), std::string::npos) << out_.str();
}

TEST_F(GameRunTest, IdleAndRandomBotsEndAStageWithoutHanging) {
  if (!StagesPlayable()) GTEST_SKIP() << "the stage scene has no skater or no goal yet: no run can end";
  for (const char* mode : {"idle", "random"}) {
    SCOPED_TRACE(mode);
    data_ = std::make_unique<TempDirectory>();
    out_.str("");
    ASSERT_EQ(Run(mode, 1), 0) << out_.str();
    ASSERT_EQ(runs().size(), 1u) << out_.str();
    EXPECT_EQ(runs()[0].level, 1);
    EXPECT_NE(out_.str().find("summary: runs=1 "), std::string::npos) << out_.str();
  }
}

TEST_F(GameRunTest, PerfectBotClearsTheFirstStageWithGold) {
  if (!StagesPlayable()) GTEST_SKIP() << "the stage scene has no skater or no goal yet: no run can end";
  ASSERT_EQ(Run("perfect", 1), 0) << out_.str();
  ASSERT_EQ(runs().size(), 1u) << out_.str();
  const ProgressLog::Run& r = runs()[0];
  EXPECT_TRUE(r.clear) << out_.str();
  EXPECT_TRUE(r.gold) << out_.str();
  EXPECT_GT(r.heartMax, 0);
  EXPECT_EQ(r.wallet, r.coins);
  const Engine::Json save = Save();
  EXPECT_EQ(save["Game"]["Coin"], r.coins);
  EXPECT_EQ(save["Game"]["StageDisplayNo"], 2);
  // The bot flips each title switch off and on: the player's music and sound stay on.
  EXPECT_EQ(save["Config"]["IsBgm"], true);
  EXPECT_EQ(save["Config"]["IsSe"], true);
}

TEST_F(GameRunTest, BenchmarkShowsTheLevelOfTheStageItPlays) {
  if (!StagesPlayable()) GTEST_SKIP() << "the stage scene has no skater or no goal yet";
  Options opt;
  opt.headless = true;
  opt.benchmark = true;  // the bot, its one run and no vsync follow from it
  opt.contentDir = FROSTLINE_SOURCE_CONTENT;
  opt.frames = 120;  // the level label is set when the stage loads; the bot starts soon after
  std::string label, expected;
  int stage = 0;
  bool played = false;
  opt.afterFrame = [&](Engine::World& world) {
    const GameController* game = Frostline::Instance::game();
    played = played || (game && game->IsStatus(Frostline::App::GameStatus::Play));
    auto* level = world.FindObjectOfType<Frostline::App::Presenter::LevelNo>(true);
    auto* text = level ? level->GetComponent<Engine::Text>() : nullptr;
    if (!game || !text) return;
    stage = game->StageNo;
    label = text->text;
    expected = Frostline::Utility::TextData::Get("Level", game->StageNo);
  };
  const std::string previous = Engine::Application::persistentDataPath();
  // Too few frames to time any in play: the benchmark fails, which is not what this looks at.
  Program::RunGame(opt, "frostline", nullptr);
  Engine::Application::SetDataDir(previous);
  EXPECT_GT(stage, 1) << "the benchmark plays the densest stage, not the first";
  EXPECT_EQ(label, expected);
  EXPECT_TRUE(played) << "the bot came with the benchmark and started the run";
}

TEST_F(GameRunTest, FifteenRunsWalkTheOuterLoop) {
  if (!StagesPlayable()) GTEST_SKIP() << "the stage scene has no skater or no goal yet: no run can end";
  const Shipped& s = Shipped::Get();
  ASSERT_FALSE(s.order.empty());
  ASSERT_FALSE(s.orderBonus.empty());
  ASSERT_EQ(Run("perfect", 15), 0) << out_.str();
  ASSERT_EQ(runs().size(), 15u) << out_.str();
  if (s.screens) {
    EXPECT_NE(out_.str().find("fallbacks=0"), std::string::npos) << "every screen was tapped\n" << out_.str();
  }

  // The stage flow's walk from a fresh save: levels 1-3, a bonus stage, levels 4-6, a bonus stage...
  size_t next = 0;  // index into Order
  size_t bonus = 0;
  int level = 1, round = 1, diamonds = 0, unlocks = 0, wallet = 0;
  // The analytics events these runs must have sent, in order (the save is new today, so every
  // progression event also goes out under "New Users").
  std::vector<std::string> events{"analytics initialize", "attribution connect GooglePlay"};
  auto progression = [&events](const char* status, const char* kind, int no) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", no);
    for (const char* part3 : {"Level_Progress", "New Users"}) {
      events.push_back(std::string("analytics progression ") + status + " " + kind + " " + number + " " + part3);
    }
  };
  // The bot buys a coin costume at the title whenever the wallet holds its price.
  EXPECT_FALSE(log_->purchases().empty()) << out_.str();
  for (const ProgressLog::Run& r : runs()) {
    SCOPED_TRACE(ProgressLog::Format(r));
    EXPECT_TRUE(r.clear);
    for (const ProgressLog::Purchase& p : log_->purchases()) {
      if (p.afterRuns != r.number - 1) continue;
      wallet -= p.price;
      EXPECT_EQ(p.wallet, wallet);
      ++unlocks;
    }
    wallet += r.coins;
    EXPECT_EQ(r.wallet, wallet);
    if (r.number % 4 == 0) {
      progression("Start", "Bonus", level / 3);
      progression("Complete", "Bonus", level / 3);
    } else {
      progression("Start", "All", level);
      progression("Complete", "All", level);
      if (level == 10) events.push_back("attribution stage10_complete");
    }
    if (r.number % 4 == 0) {
      EXPECT_EQ(r.mode, GameMode::Bonus);
      EXPECT_EQ(r.stage, s.orderBonus[bonus]);
      EXPECT_EQ(r.level, level / 3);
      bonus = (bonus + 1) % s.orderBonus.size();
      EXPECT_GT(r.diamondsLaid, 0);
      EXPECT_EQ(r.diamonds, r.diamondsLaid) << "perfect play collects every diamond of the stage";
      EXPECT_EQ(r.gauge, diamonds + r.diamonds) << "the gauge carries over";
      EXPECT_EQ(r.gaugeMax, s.maxDiamonds);
      diamonds = r.gauge;
      if (diamonds >= s.maxDiamonds) {
        diamonds = 0;
        ++unlocks;
      }
      continue;
    }
    EXPECT_EQ(r.mode, GameMode::Default);
    EXPECT_EQ(r.level, level);
    EXPECT_EQ(r.stage, s.order[next]);
    EXPECT_TRUE(r.gold) << "every ordinary stage is cleared with gold by perfect play";
    ++level;
    if (++next == s.order.size()) {
      next = static_cast<size_t>(s.loopStart - 1);
      ++round;
    }
  }

  const Engine::Json save = Save();
  ASSERT_TRUE(save.is_object());
  const Engine::Json& g = save["Game"];
  EXPECT_EQ(g["Coin"], wallet);
  EXPECT_EQ(g["StageDisplayNo"], level);
  EXPECT_EQ(g["PlayingStageNo"], s.order[next]);
  EXPECT_EQ(g["Round"], round);
  EXPECT_EQ(g["PlayingMode"], static_cast<int>(GameMode::Bonus)) << "level 12 is followed by a bonus stage";
  EXPECT_EQ(g["BonusStageNo"], s.orderBonus[bonus]);
  EXPECT_EQ(g["DiamondNum"], diamonds);
  EXPECT_EQ(g["Skin"]["Unlocks"].size(), static_cast<size_t>(unlocks));
  if (unlocks > 0) {
    EXPECT_EQ(g["Skin"]["CostumeNo"], g["Skin"]["Unlocks"].back()["No"]);
  }
  // Every stage played has its record, marked clear.
  size_t cleared = 0;
  for (const auto& rec : g["Stages"]) cleared += rec["IsClear"] == true ? 1 : 0;
  EXPECT_EQ(cleared, g["Stages"].size());
  EXPECT_GE(cleared, std::min<size_t>(12, s.order.size()));

  // The local event log holds exactly those events.
  std::vector<std::string> logged;
  std::ifstream file(data_->str() + "/analytics/events.jsonl");
  for (std::string line; std::getline(file, line);) {
    const Engine::Json e = Engine::Json::parse(line, nullptr, false);
    ASSERT_TRUE(e.is_object()) << line;
    std::string text = e["service"].get<std::string>() + " " + e["name"].get<std::string>();
    for (const char* key : {"store", "status", "part1", "part2", "part3"}) {
      if (e["fields"].contains(key)) text += " " + e["fields"][key].get<std::string>();
    }
    logged.push_back(text);
  }
  EXPECT_EQ(logged, events);
}

TEST_F(GameRunTest, IdleBotLosesALaterStageAndTheFailureScreenRetriesItWithTheSaveUnchanged) {
  if (!StagesPlayable()) GTEST_SKIP() << "the stage scene has no skater or no goal yet: no run can end";
  // A save at level 7, whose forks send the idle pose down a way that ends the run.
  Options first;
  first.headless = true;
  first.dataDir = data_->str();
  first.contentDir = FROSTLINE_SOURCE_CONTENT;
  first.frames = 3;
  const std::string previous = Engine::Application::persistentDataPath();
  ASSERT_EQ(Program::RunGame(first, "frostline", nullptr), 0);
  Engine::Application::SetDataDir(previous);
  Engine::Json start = Save();
  ASSERT_TRUE(start.is_object());
  start["Game"]["PlayingStageNo"] = 7;
  start["Game"]["StageDisplayNo"] = 7;
  start["Game"]["Coin"] = 50;
  const std::string file = data_->str() + "/level7.json";
  {
    std::ofstream f(file);
    f << start.dump();
  }
  std::ostringstream sink, err;
  ASSERT_EQ(Frostline::SaveCommand::Import(data_->str(), file, sink, err), 0) << err.str();
  const Engine::Json before = Save();

  ASSERT_EQ(Run("idle", 2), 0) << out_.str();
  ASSERT_EQ(runs().size(), 2u) << out_.str();
  for (const ProgressLog::Run& r : runs()) {
    SCOPED_TRACE(ProgressLog::Format(r));
    EXPECT_FALSE(r.clear);
    EXPECT_EQ(r.level, 7) << "the failure screen's tap plays the same level again";
    EXPECT_EQ(r.coins, 0);
    EXPECT_EQ(r.wallet, 50);
  }
  EXPECT_NE(out_.str().find("outcome=gameover"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("gameovers=2"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("fallbacks=0"), std::string::npos) << "the failure screen was tapped\n"
                                                               << out_.str();
  // A lost run keeps the player's progress, wallet and costumes as they were; the level's record
  // notes only that it was started (for the progress events), not cleared.
  const Engine::Json after = Save();
  for (const char* key : {"Coin", "PlayingStageNo", "StageDisplayNo", "Round", "PlayingMode", "BonusStageNo",
                          "DiamondNum"}) {
    EXPECT_EQ(after["Game"][key], before["Game"][key]) << key;
  }
  EXPECT_EQ(after["Game"]["Skin"]["CostumeNo"], before["Game"]["Skin"]["CostumeNo"]);
  EXPECT_EQ(after["Game"]["Skin"]["Unlocks"], before["Game"]["Skin"]["Unlocks"]);
  for (const auto& rec : after["Game"]["Stages"]) {
    EXPECT_EQ(rec["IsClear"], false) << rec.dump();
    EXPECT_EQ(rec["StageNo"], 7) << rec.dump();
  }
}

}  // namespace
}  // namespace FrostlineTest

namespace FrostlineTest {
namespace {

// The bot at the title of the first stage with a wallet of exactly the price of the next coin
// costume: it opens the shop, buys that costume (worn at once), leaves, and plays on; with one coin
// less it goes straight to play.
TEST_F(GameRunTest, BotBuysTheNextCoinCostumeWithExactCoinsAndNotWithOneLess) {
  if (!StagesPlayable()) GTEST_SKIP() << "the shipped stage scene has no course or skater yet";
  for (int coins : {500, 499}) {
    SCOPED_TRACE(coins);
    data_ = std::make_unique<TempDirectory>();
    const std::string file = data_->str() + "/seed.json";
    std::ofstream(file) << "{\"Game\":{\"Coin\":" << coins << "}}";
    std::ostringstream out, err;
    ASSERT_EQ(Frostline::SaveCommand::Import(data_->str(), file, out, err), 0) << err.str();
    out_.str("");
    ASSERT_EQ(Run("perfect", 1), 0) << out_.str();
    const Engine::Json save = Save();
    const auto& skin = save["Game"]["Skin"];
    if (coins == 500) {
      ASSERT_EQ(log_->purchases().size(), 1u) << out_.str();
      EXPECT_EQ(log_->purchases()[0].costume, 2);
      EXPECT_EQ(log_->purchases()[0].wallet, 0);
      EXPECT_NE(out_.str().find("purchase 1: costume=2 price=500 wallet=0 via=coins"), std::string::npos);
      EXPECT_EQ(skin["CostumeNo"], 2);
      ASSERT_EQ(skin["Unlocks"].size(), 1u);
      EXPECT_EQ(skin["Unlocks"][0]["No"], 2);
      // The first stage's coins come on top of the empty wallet.
      EXPECT_EQ(save["Game"]["Coin"], runs().at(0).coins);
    } else {
      EXPECT_TRUE(log_->purchases().empty()) << out_.str();
      EXPECT_EQ(skin["CostumeNo"], 0);
      EXPECT_TRUE(skin["Unlocks"].empty());
      EXPECT_EQ(save["Game"]["Coin"], 499 + runs().at(0).coins);
    }
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_TRUE(runs()[0].clear);
  }
}

}  // namespace
}  // namespace FrostlineTest
