// A whole ordinary stage played headless as the program plays it: the shipped stage scene with every
// engine system on the null renderer, the skater holding the pose of the next heart, gate or fork
// ahead, from the start of play to the end of the goal jump. Reports the simulated frames per second and the
// logic milliseconds per frame against the 16.7 ms budget of 60 Hz.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/StandardSystems.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "tests/support/PerfectPoses.h"

using namespace Engine;
namespace Actor = Frostline::App::Game::Actor;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;

namespace {

void BM_WholeStageHeadless(benchmark::State& state) {
  const int stageNo = static_cast<int>(state.range(0));
  const std::string content = FROSTLINE_SOURCE_CONTENT;
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "frostline-stage-bench";
  std::filesystem::create_directories(dataDir);
  Application::SetContentPath(content);
  Application::SetDataDir(dataDir.string());
  ProjectSettings::Load(content + "/ProjectSettings.json");
  Log::SetEnabled(false);

  int64_t frames = 0;
  double seconds = 0.0, worst = 0.0;
  uint64_t allocations = 0;
  float length = 0.0f;
  for (auto _ : state) {
    World world;
    InstallStandardSystems(world);  // null renderer and audio, as a headless run without screenshots
    auto* save = Frostline::Instance::save();
    save->Game().PlayingMode = GameMode::Default;
    save->Game().PlayingStageNo = stageNo;
    save->Save();
    Scenes::Loader().LoadSceneNow("Stage", LoadSceneMode::Single);
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    GameObject* skater = GameObject::FindWithTag("Player");
    auto* mover = skater ? skater->GetComponent<Actor::Mover>() : nullptr;
    auto* data = skater ? skater->GetComponent<Actor::Provider>()->GetData<Actor::DataActor>() : nullptr;
    if (!mover || !mover->course() || !data) {
      state.SkipWithError("the stage scene did not set up a skater on a course");
      return;
    }
    length = mover->course()->path().length();
    FrostlineTest::PerfectPoses poses;
    poses.Read(*mover->course(), *skater->GetComponent<Actor::Provider>()->DataGame());
    auto* game = Frostline::Instance::game();
    game->SetStatus(GameStatus::Play);
    const uint64_t before = FrostlineBench::AllocationCount();
    double run = 0.0;
    for (int i = 0; i < 60 * 180 && game->Status() == GameStatus::Play; ++i) {
      game->SetSlider(poses.SliderAt(mover->road().Dist()));
      const auto t0 = std::chrono::steady_clock::now();
      world.Frame(1.0 / 60.0);
      const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      run += dt;
      worst = std::max(worst, dt);
      ++frames;
    }
    allocations += FrostlineBench::AllocationCount() - before;
    seconds += run;
    state.SetIterationTime(run);
  }
  const double msPerFrame = 1000.0 * seconds / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["course_m"] = length;
  state.counters["sim_fps"] = static_cast<double>(frames) / seconds;
  state.counters["ms_per_frame"] = msPerFrame;
  state.counters["worst_ms"] = 1000.0 * worst;
  state.counters["budget_share"] = msPerFrame / (1000.0 / 60.0);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  Log::SetEnabled(true);
}
BENCHMARK(BM_WholeStageHeadless)->Arg(1)->Arg(12)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
