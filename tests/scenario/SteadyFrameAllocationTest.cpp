// Steady play frames and the heap: the program plays the first and the densest stage with the
// perfect bot, headless on the null renderer and drawn off-screen, and every frame of play after
// the first second (which fills the pools) is counted; loading, the title and the result are not
// steady play, but components that start in the middle of a stage are. Only our code's allocations
// count (the GL driver's own are its business). What is left is the subscriptions of items that
// start when they first come into view, physics pairs and contact lists, a heart counter's child
// list, scenery batches formed as they come into view and shader programs first used mid-stage, so
// the budget is that and the aim is none. A failure names the call stacks that allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "app/ProgressLog.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "support/AllocationTrace.h"
#include "support/TempDirectory.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;

// Frames of play that may still allocate while pools and buffers reach their size.
constexpr int64_t kWarmFrames = 60;
// Allocations per steady frame, on average, that are still made (about 0.05 to 0.09 headless and
// 0.37 drawn), with some room; the aim is none.
constexpr double kHeadlessBudget = 0.12;
constexpr double kDrawnBudget = 0.45;

struct SteadyCount {
  int64_t frames = 0;       // steady frames seen
  int64_t allocating = 0;   // of which allocated
  uint64_t allocations = 0;
  int64_t firstAllocating = -1;  // steady frame index of the first that allocated
  std::string stacks;
  int exitCode = -1;
  std::string log;
};

bool InPlay() { return GameController::IsInstance() && GameController::Instance()->IsStatus(GameStatus::Play); }

// Runs the program with `opt` and counts the allocations of every steady frame: a whole turn of the
// program's loop (bot, recorder, frame, progress log, presenting) between two frames of play.
SteadyCount CountSteadyFrames(Frostline::Options opt) {
  SteadyCount c;
  TempDirectory data;
  opt.dataDir = data.str();
  opt.contentDir = FROSTLINE_SOURCE_CONTENT;
  opt.autoplay = "perfect";
  opt.stages = 1;
  AllocationTrace trace;
  trace.SetRecording(false);
  int64_t playFrames = 0;
  size_t kept = 0;  // recorded stacks of steady frames
  opt.afterFrame = [&](Engine::World&) {
    const bool play = InPlay();
    if (play && playFrames > kWarmFrames) {
      if (const size_t ours = trace.CountOurs(kept)) {
        if (c.allocating++ == 0) c.firstAllocating = c.frames;
        c.allocations += ours;
      }
      ++c.frames;
      kept = trace.count();
    } else {
      trace.Rewind(kept);  // what this frame made is not steady play's
    }
    playFrames = play ? playFrames + 1 : 0;
    trace.SetRecording(playFrames > kWarmFrames);
  };
  std::ostringstream out;
  Frostline::ProgressLog log(out);
  const std::string previous = Engine::Application::persistentDataPath();
  c.exitCode = Frostline::Program::RunGame(opt, "frostline", &log);
  trace.SetRecording(false);
  Engine::Application::SetDataDir(previous);
  // Process-wide state the run left behind, as other program tests put it back.
  GameController::GameMode = Frostline::App::GameMode::Undefined;
  Engine::Log::SetEnabled(true);
  c.log = out.str();
  c.stacks = trace.Report();
  return c;
}

TEST(SteadyFrameAllocationTest, SteadyPlayFramesStayWithinTheirAllocationBudget) {
  struct Case {
    const char* name;
    int stage;
    bool drawn;     // off-screen, as the benchmark draws; otherwise on the null renderer
    double budget;  // allocations per steady frame, on average
  };
  for (const Case& k : {Case{"headless, first stage", 1, false, kHeadlessBudget},
                        Case{"headless, densest stage", 12, false, kHeadlessBudget},
                        Case{"drawn off-screen, densest stage", 12, true, kDrawnBudget}}) {
    SCOPED_TRACE(k.name);
    Frostline::Options opt;
    opt.headless = true;
    opt.benchmark = k.drawn;
    opt.firstStage = k.stage;
    const SteadyCount c = CountSteadyFrames(opt);
    if (k.drawn && c.frames == 0) GTEST_SKIP() << "no off-screen GL context on this machine";
    ASSERT_EQ(c.exitCode, 0) << c.log;
    ASSERT_GT(c.frames, 600) << "the stage was not played";
    const double perFrame = static_cast<double>(c.allocations) / static_cast<double>(c.frames);
    std::printf("%s: %lld steady frames, %llu allocations (%.3f a frame)\n", k.name,
                static_cast<long long>(c.frames), static_cast<unsigned long long>(c.allocations), perFrame);
    EXPECT_LE(perFrame, k.budget) << c.allocating << " of " << c.frames << " steady frames allocated "
                                  << c.allocations << " times, the first at " << c.firstAllocating << ":\n"
                                  << c.stacks;
  }
}

}  // namespace
}  // namespace FrostlineTest
