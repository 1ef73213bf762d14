// A whole ordinary stage played headless as the program plays it: the shipped stage scene with every
// engine system on the null renderer, the skater holding the pose of the next heart or fork ahead,
// from the start of play to the end of the course. Reports the simulated frames per second and the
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
#include "game/level/gimmick/ItemGenerator.h"

using namespace Engine;
namespace Actor = Frostline::App::Game::Actor;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Pose;
using Frostline::App::Game::Gimmick::ItemGenerator;

namespace {

// The pose of the next heart or fork ahead (the paying route of a fork: the pose a one-pose fork
// keeps, else the third pose that takes its branch).
struct PoseAhead {
  std::vector<std::pair<float, Pose>> marks;
  void Read(const Actor::Lanesmith& course) {
    for (ItemGenerator* g : FindObjectsOfType<ItemGenerator>()) {
      if (g->_Type != ItemGenerator::Type::Good && g->_Type != ItemGenerator::Type::Fever) continue;
      for (const auto& h : g->_Hearts) marks.emplace_back(h.Dist, g->_Pose);
    }
    for (const auto& b : course.Branches()) {
      const int bits = static_cast<int>(b.Pose);
      const int count = (bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1);
      for (int p = 0; p < 3; ++p) {
        if (((bits & (1 << p)) != 0) == (count == 1)) {
          marks.emplace_back(b.DistStart, static_cast<Pose>(p));
          break;
        }
      }
    }
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  float Slider(float d) const {
    for (const auto& m : marks) {
      if (m.first >= d - 0.6f) return 0.5f * static_cast<float>(static_cast<int>(m.second));
    }
    return 0.0f;
  }
};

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
    PoseAhead poses;
    poses.Read(*mover->course());
    auto* game = Frostline::Instance::game();
    game->SetStatus(GameStatus::Play);
    const uint64_t before = FrostlineBench::AllocationCount();
    double run = 0.0;
    for (int i = 0; i < 60 * 180 && !mover->road().IsEndPoint; ++i) {
      game->SetSlider(poses.Slider(data->RoadDistance.Value()));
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
