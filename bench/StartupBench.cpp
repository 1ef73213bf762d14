// Start-up to the title: a fresh world with every engine system, the start-up scene, the hand-over
// to the stage scene and its managers, until the stage's controller shows the title (status Top).
// Headless with the null renderer, a fixed 1/60 s frame, a fresh save directory each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "game/core/GameController.h"

namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;

void BM_StartupToTitle(benchmark::State& state) {
  const std::string content = FROSTLINE_SOURCE_CONTENT;
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("frostline-bench-start-" + std::to_string(rd()));
  Engine::Application::SetContentPath(content);
  Engine::ProjectSettings::Load(content + "/ProjectSettings.json");
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    Engine::Application::SetDataDir(dir.string());
    GameController::GameMode = GameMode::Undefined;
    state.ResumeTiming();
    {
      Engine::Host host;
      Engine::HostOptions options;
      options.headless = true;
      options.render = false;
      if (!host.Open(options)) {
        state.SkipWithError("no headless host");
        break;
      }
      Engine::World world;
      host.Install(world);
      Engine::Scenes::Loader().LoadScene(0);
      frames = 0;
      for (;;) {
        world.Frame(1.0 / 60.0);
        ++frames;
        auto* game = world.FindObjectOfType<GameController>();
        if ((game && game->IsStatus(GameStatus::Top)) || frames > 600) break;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  std::filesystem::remove_all(dir);
  Engine::Log::SetEnabled(true);
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
