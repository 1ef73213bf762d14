// A long headless session as the program plays it: the start-up scene, then 100 stage runs (levels
// and bonus stages) by the perfect bot on the null renderer. A leak of objects kept across scene
// loads shows as frames that grow dearer and a world that grows run by run. Each of the last ten
// runs is compared with the first run of the same stage: the check fails (the benchmark reports an
// error) when their frame cost or their object count exceeds the first runs' by more than 10 %.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/ProgressLog.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/StandardSystems.h"

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
};

struct RunCost {
  std::pair<int, int> stage;  // mode, StageNo
  double cpuPerFrame = 0.0;
  size_t objects = 0;  // objects in the world when the run ended
};

constexpr int kRuns = 100;
constexpr int kCompared = 10;
constexpr double kAllowed = 1.10;

void BM_SoakHundredRuns(benchmark::State& state) {
  const std::string content = FROSTLINE_SOURCE_CONTENT;
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "frostline-soak-bench";
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Engine::Application::SetContentPath(content);
    Engine::Application::SetDataDir(dataDir.string());
    Engine::ProjectSettings::Load(content + "/ProjectSettings.json");
    Engine::Log::SetEnabled(false);

    Engine::World world;
    Engine::InstallStandardSystems(world);
    Engine::Scenes::Loader().LoadScene(0);
    Frostline::Autoplay bot(Frostline::AutoplayMode::Perfect, world);
    NullBuffer nothing;
    std::ostream sink(&nothing);
    Frostline::ProgressLog log(sink);

    std::vector<RunCost> runs;
    double cpu = 0.0;
    int64_t frames = 0, total = 0;
    while (static_cast<int>(runs.size()) < kRuns && total < int64_t{kRuns} * 60 * 600) {
      bot.BeforeFrame();
      const double t0 = ThreadSeconds();
      world.Frame(1.0 / 60.0);
      cpu += ThreadSeconds() - t0;
      ++frames;
      ++total;
      log.AfterFrame(world);
      if (log.runs().size() > runs.size()) {
        const Frostline::ProgressLog::Run& r = log.runs().back();
        runs.push_back({{static_cast<int>(r.mode), r.stage}, cpu / static_cast<double>(frames), world.objectCount()});
        cpu = 0.0;
        frames = 0;
      }
    }
    Engine::Log::SetEnabled(true);
    if (static_cast<int>(runs.size()) < kRuns) {
      state.SkipWithError("the session did not reach 100 runs");
      return;
    }
    // Baseline: the first run of each stage.
    std::map<std::pair<int, int>, const RunCost*> first;
    for (const RunCost& r : runs) first.emplace(r.stage, &r);
    double lastCost = 0.0, firstCost = 0.0, lastObjects = 0.0, firstObjects = 0.0;
    double earlyCost = 0.0, earlyObjects = 0.0;
    for (int i = 0; i < kCompared; ++i) {
      const RunCost& late = runs[static_cast<size_t>(kRuns - kCompared + i)];
      lastCost += late.cpuPerFrame;
      lastObjects += static_cast<double>(late.objects);
      firstCost += first.at(late.stage)->cpuPerFrame;
      firstObjects += static_cast<double>(first.at(late.stage)->objects);
      earlyCost += runs[static_cast<size_t>(i)].cpuPerFrame;
      earlyObjects += static_cast<double>(runs[static_cast<size_t>(i)].objects);
    }
    state.counters["first10_us_per_frame"] = 1e6 * earlyCost / kCompared;
    state.counters["last10_us_per_frame"] = 1e6 * lastCost / kCompared;
    state.counters["same_stages_first_us_per_frame"] = 1e6 * firstCost / kCompared;
    state.counters["cost_ratio"] = lastCost / firstCost;
    state.counters["first10_objects"] = earlyObjects / kCompared;
    state.counters["last10_objects"] = lastObjects / kCompared;
    state.counters["objects_ratio"] = lastObjects / firstObjects;
    std::printf("soak: last ten runs %.1f us/frame, %.0f objects; first runs of the same stages %.1f us/frame, "
                "%.0f objects\n",
                1e6 * lastCost / kCompared, lastObjects / kCompared, 1e6 * firstCost / kCompared,
                firstObjects / kCompared);
    if (lastCost > kAllowed * firstCost) state.SkipWithError("frames grew dearer by more than 10 % over 100 runs");
    else if (lastObjects > kAllowed * firstObjects) state.SkipWithError("the world grew by more than 10 % over 100 runs");
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_SoakHundredRuns)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
