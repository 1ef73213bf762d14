// The game itself rendered off-screen at the reference 640 x 1136 on the GL backend (Mesa's
// llvmpipe here; LP_NUM_THREADS sets its rasteriser threads): each shipped ordinary stage loaded
// through the stage scene, play started, frames measured while the skater runs the course. The
// argument is the stage number; `objects` counts the stage's scene objects, so the densest stage is
// the one with the most. BM_StageRenderedFrameReflections measures the same with the ice's mirror on
// (the settings' reflections), for its cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenHost.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"

using namespace Engine;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;

namespace {

int CountObjects(Transform* t) {
  int n = 1;
  for (Transform* c : t->children()) n += CountObjects(c);
  return n;
}

void StageRenderedFrame(benchmark::State& state, bool reflections) {
  QualitySettings::SetReflections(reflections);
  struct Restore {
    ~Restore() { QualitySettings::SetReflections(false); }
  } restore;
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "frostline-stage-render-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  Application::SetDataDir(data.string());
  Host host;
  if (!FrostlineBench::OpenOffscreenHost(host, state)) return;
  {
    World world;
    host.Install(world);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    };
    Scenes::Loader().LoadScene(0);  // start-up, then the stage scene
    frames(30);
    auto* save = Frostline::Instance::save();
    if (!save) {
      state.SkipWithError("no save manager");
      return;
    }
    save->Game().PlayingMode = GameMode::Default;
    save->Game().PlayingStageNo = static_cast<int>(state.range(0));
    save->Save();
    Scenes::Loader().LoadScene("Stage");
    frames(30);
    auto* game = Frostline::Instance::game();
    if (!game || game->StageNo != state.range(0)) {
      state.SkipWithError("the stage did not load");
      return;
    }
    int objects = 0;
    for (GameObject* root : world.activeScene()->GetRootGameObjects()) objects += CountObjects(root->transform());
    game->SetStatus(GameStatus::Play);
    frames(60);
    FrostlineBench::RunRenderedFrames(state, world, host);
    state.counters["objects"] = objects;
  }
  std::filesystem::remove_all(data);
}

void BM_StageRenderedFrame(benchmark::State& state) { StageRenderedFrame(state, false); }
BENCHMARK(BM_StageRenderedFrame)->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

void BM_StageRenderedFrameReflections(benchmark::State& state) { StageRenderedFrame(state, true); }
BENCHMARK(BM_StageRenderedFrameReflections)
    ->Arg(1)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(120);

}  // namespace
