// When stage progress and milestones are reported: once per stage and round, never for a replay's
// start, twice on the player's first day, nothing past stage 50, and starts held back until the
// service is up. Also the local event log the desktop backends write to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/rx/Subject.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocalEventLog.h"
#include "game/core/DateTimeTicks.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/scene/IStage.h"
#include "game/foundation/Instance.h"
#include "game/shell/analytics/AttributionMilestones.h"
#include "game/shell/analytics/ProgressionAnalytics.h"
#include "game/shell/analytics/StageProgress.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Engine::Services::ProgressionStatus;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Game::Analytics::AttributionMilestones;
using Frostline::App::Game::Analytics::StageProgress;
using Frostline::App::Manager::GameController;
using Frostline::App::Scene::StageAction;
using Frostline::Utility::DateTimeTicks;
using Frostline::Utility::ProgressionAnalytics;

// One day in the unit of FirstRunTicks, so it can be added to it directly.
constexpr int64_t Day = DateTimeTicks::TicksPerSecond * 86400;

struct RecordingAnalytics : Engine::Services::IGameAnalytics {
  std::vector<std::string> events;
  void Initialize() override {}
  void ProgressionEvent(ProgressionStatus s, std::string_view a, std::string_view b, std::string_view c) override {
    // Joins the status and the three parts with colons, as in "Start:All:003:Level_Progress", so
    // one string comparison checks a whole event.
    events.push_back(std::string(Engine::Services::ProgressionStatusName(s)) + ":" + std::string(a) + ":" +
                     std::string(b) + ":" + std::string(c));
  }
  void DesignEvent(std::string_view name, double value) override {
    // The value is cut to a whole number: 2.9 would be logged as 2.
    events.push_back(std::string(name) + "=" + std::to_string(static_cast<int>(value)));
  }
};

struct RecordingAttribution : Engine::Services::IAttribution {
  std::vector<std::string> events;
  void Connect(std::string_view, std::string_view) override {}
  void SendEvent(std::string_view, std::string_view name) override { events.emplace_back(name); }
};

// Stands in for the stage presenter: only its action stream matters here.
class FakeStage : public Engine::Behaviour, public Frostline::App::Scene::IStage {
 public:
  Engine::Subject<StageAction> actions;
  Engine::Observable<StageAction> OnActionObservable() override { return actions; }
};

// The clock the tests move by hand. It lives outside the fixture because Today is a plain function
// and has no fixture to read it from.
int64_t today = 0;
int64_t Today() { return today; }

class AnalyticsTest : public GameFixture {
 protected:
  AnalyticsTest() {
    Engine::Services::SetGameAnalytics(&analytics_);
    Engine::Services::SetAttribution(&attribution_);
    // Reset clears what earlier tests left in the static state, and only then are the starting
    // values set. With IsInitialized true, events go out at once.
    ProgressionAnalytics::Reset();
    ProgressionAnalytics::IsInitialized = true;
    ProgressionAnalytics::Now = &Today;
    StageProgress::IsRetry = false;
    GameController::GameMode = GameMode::Default;
    Step();
    // Installed yesterday unless a test says otherwise: events go out once.
    today = *Frostline::Instance::save()->Game().Analytics.FirstRunTicks + Day;
  }
  // The globals are cleared here because the two recorders they point to are members, destroyed
  // right after this body.
  ~AnalyticsTest() override {
    Engine::Services::SetGameAnalytics(nullptr);
    Engine::Services::SetAttribution(nullptr);
    ProgressionAnalytics::Reset();
    StageProgress::IsRetry = false;
    GameController::GameMode = GameMode::Undefined;
  }

  // What a load of the stage scene at this displayed stage sets up, up to the title.
  void Open(int displayNo, GameMode mode = GameMode::Default) {
    // The old stage goes before mode and status change, so its components cannot report the new
    // stage's Init as their own.
    if (root_) Engine::Object::DestroyImmediate(root_);
    GameController::GameMode = mode;
    GameController& game = *Frostline::Instance::game();
    game.StageNo = displayNo;
    game.StageDisplayNo = displayNo;
    game.SetStatus(GameStatus::Init);
    root_ = Engine::GameObject::Create("Stage");
    stage_ = root_->AddComponent<FakeStage>();
    root_->AddComponent<StageProgress>();
    root_->AddComponent<AttributionMilestones>();
    // The components get a frame to start before the status moves on, so they are there to see the
    // change to Top or BonusWait.
    Step();
    game.SetStatus(mode == GameMode::Bonus ? GameStatus::BonusWait : GameStatus::Top);
  }
  void Status(GameStatus s) { Frostline::Instance::game()->SetStatus(s); }
  void Retry() {
    // Reload is sent while the old components still listen, because Open destroys them. What the
    // new ones must know of the retry has to outlive them, as the static IsRetry does.
    stage_->actions.OnNext(StageAction::Reload);
    Open(Frostline::Instance::game()->StageDisplayNo);
  }
  std::vector<std::string> Take() { return std::exchange(analytics_.events, {}); }

  RecordingAnalytics analytics_;
  RecordingAttribution attribution_;
  Engine::GameObject* root_ = nullptr;
  FakeStage* stage_ = nullptr;
};

TEST_F(AnalyticsTest, FirstDayEventsAreSentTwiceAndThreeDigitNumbers) {
  today = *Frostline::Instance::save()->Game().Analytics.FirstRunTicks;
  Open(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start:All:003:Level_Progress", "Start:All:003:New Users"}));
  // The same stage stays open into the next day. Its completion goes out once, so the day is
  // judged when an event is sent, not when the stage was opened.
  today += Day;
  Status(GameStatus::Play);
  Status(GameStatus::Complete);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Complete:All:003:Level_Progress"}));
}

TEST_F(AnalyticsTest, AReplayFailsOnceMoreButDoesNotStartAgain) {
  Open(7);
  Status(GameStatus::Play);
  Status(GameStatus::GameOver);
  Retry();
  Status(GameStatus::Play);
  Status(GameStatus::Complete);
  // GameOver is set once, yet there are two Fails: the replay adds one of its own, and has no
  // second Start.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start:All:007:Level_Progress", "Fail:All:007:Level_Progress",
                                              "Fail:All:007:Level_Progress", "Complete:All:007:Level_Progress"}));
}

TEST_F(AnalyticsTest, AStageIsReportedOncePerRound) {
  Open(5);
  Status(GameStatus::Complete);
  Open(5);
  Status(GameStatus::Complete);
  EXPECT_EQ(Take().size(), 2u) << "start and complete, once in this round";
  // The reports are remembered per round. Raising the saved round makes the same stage count as
  // new, so start and completion are both sent again.
  ++Frostline::Instance::save()->Game().Round;
  Open(5);
  Status(GameStatus::Complete);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start:All:005:Level_Progress", "Complete:All:005:Level_Progress"}));
}

// The same bonus stage is opened twice in one round and its start is sent both times, unlike an
// ordinary stage. "Bonus" takes the place of "All".
TEST_F(AnalyticsTest, BonusStagesReportEveryStartAndCompletion) {
  Open(2, GameMode::Bonus);
  Status(GameStatus::Complete);
  Open(2, GameMode::Bonus);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start:Bonus:002:Level_Progress", "Complete:Bonus:002:Level_Progress",
                                              "Start:Bonus:002:Level_Progress"}));
}

TEST_F(AnalyticsTest, ProgressStopsAfterStageFiftyWhileMilestonesGoOn) {
  struct Case {
    int stage;
    size_t progression;
    std::vector<std::string> milestones;
  };
  // Stage 50 still gives a start and a completion, 51 gives none. Milestones have their own list:
  // 31 is not on it, while 1000 is, far past the progress limit. No stage repeats, so the
  // once-per-round rule removes nothing.
  for (const Case& c : {Case{10, 2, {"stage10_complete"}}, Case{30, 2, {"stage30_complete"}}, Case{31, 2, {}},
                        Case{50, 2, {"stage50_complete"}}, Case{51, 0, {}}, Case{1000, 0, {"stage1000_complete"}}}) {
    SCOPED_TRACE(c.stage);
    Open(c.stage);
    Status(GameStatus::Complete);
    EXPECT_EQ(Take().size(), c.progression);
    EXPECT_EQ(std::exchange(attribution_.events, {}), c.milestones);
  }
}

TEST_F(AnalyticsTest, AStartBeforeTheServiceIsUpIsSentOnTheFirstFrameAfter) {
  // Cleared before the stage opens, so the start is held back instead of sent.
  ProgressionAnalytics::IsInitialized = false;
  Open(4);
  Step(3);
  EXPECT_TRUE(Take().empty());
  ProgressionAnalytics::IsInitialized = true;
  // Setting the flag sends nothing by itself; the held start goes out during the next frame.
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start:All:004:Level_Progress"}));
  Step();
  EXPECT_TRUE(Take().empty()) << "sent once";
}

TEST(LocalEventLogTest, AppendsJsonLinesAndRotatesAtItsLimit) {
  TempDirectory dir;
  // The data folder and the log settings are global to the process. Both are saved here and put
  // back at the end, while the temporary folder still exists.
  const std::string previous = Engine::Application::persistentDataPath();
  Engine::Application::SetDataDir(dir.str());
  const auto saved = Engine::Services::LocalEventLog::settings();
  // Writing is on, with a limit of 400 bytes per file.
  Engine::Services::LocalEventLog::Configure({true, 400});
  // The part of a line checked below is 76 characters long, so ten lines need over 760 bytes and
  // must rotate at least once.
  for (int i = 0; i < 10; ++i) {
    Engine::Services::LocalEventLog::Append("analytics", "progression", {{"status", std::string("Start")}, {"n", int64_t{i}}});
  }
  std::ifstream current(Engine::Services::LocalEventLog::Path());
  std::string line, last;
  int lines = 0;
  while (std::getline(current, line)) ++lines, last = line;
  EXPECT_GT(lines, 0);
  // The current file holds the newest lines, so the last one read has n = 9 whatever was moved to
  // the rotated file.
  EXPECT_NE(last.find(R"("service":"analytics","name":"progression","fields":{"status":"Start","n":9})"),
            std::string::npos)
      << last;
  EXPECT_LE(std::filesystem::file_size(Engine::Services::LocalEventLog::Path()), 400u);
  EXPECT_TRUE(std::filesystem::exists(Engine::Services::LocalEventLog::RotatedPath()));

  // Switched off: nothing more is written.
  Engine::Services::LocalEventLog::Configure({false, 400});
  const auto size = std::filesystem::file_size(Engine::Services::LocalEventLog::Path());
  Engine::Services::LocalEventLog::Append("analytics", "design");
  EXPECT_EQ(std::filesystem::file_size(Engine::Services::LocalEventLog::Path()), size);

  // An unwritable place is survived: the folder is a file.
  Engine::Services::LocalEventLog::Configure({true, 400});
  std::filesystem::remove_all(dir.str() + "/analytics");
  // The temporary stream closes at the end of this statement, so a plain file stands where the
  // folder should be. The Append that follows has only to return without throwing.
  std::ofstream(dir.str() + "/analytics") << "x";
  Engine::Services::LocalEventLog::Append("analytics", "design");

  Engine::Services::LocalEventLog::Configure(saved);
  Engine::Application::SetDataDir(previous);
}

}  // namespace
}  // namespace FrostlineTest
