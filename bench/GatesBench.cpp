// A frame of a stage with 100 pose gates (the shipped template) on a 500 m course while the
// skater's distance moves on, against the same stage without gates: the difference is the gates'
// own per-frame work (distance visibility and the spin watch). Budget: no allocation per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/Silhouette.h"

using namespace Engine;
namespace Actor = Frostline::App::Game::Actor;
namespace Gimmick = Frostline::App::Game::Gimmick;

namespace {

// Keeps the world alive after MakeStage returns, together with the skater's data, through which
// RunFrames moves the distance on.
struct Stage {
  std::unique_ptr<World> world;
  std::shared_ptr<Actor::DataActor> data;
};

// Order matters here: settings, content path and asset system are in place before the gate
// template is loaded, and the controller and skater exist before the stage is switched on.
Stage MakeStage(int gates) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  Stage s;
  s.world = std::make_unique<World>();
  AssetSystem::Install(*s.world);
  GameObject::Create("GameController")->AddComponent<Frostline::App::Manager::GameController>();
  GameObject* skater = GameObject::Create("Skater");
  skater->SetTag(std::string(Frostline::App::Tag::Player));
  auto* hub = skater->AddComponent<Actor::Provider>();
  s.data = std::make_shared<Actor::DataActor>();
  hub->Data = s.data;

  GameObject* stage = GameObject::Create("Stage");
  // The stage stays inactive while it is put together, so the course is complete and every gate
  // has its _Pos by the time it is activated.
  stage->SetActive(false);
  GameObject* course = GameObject::Create("Course");
  course->transform()->SetParent(stage->transform(), false);
  // Three anchors in a straight line along z make the course 500 long.
  course->AddComponent<PathCreator>()->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 250}, {0, 0, 500}}));
  course->AddComponent<Actor::Lanesmith>();
  auto tpl = Assets::Load<Prefab>("Assets/Prefabs/Game/Runtime/Silhouette.prefab", nullptr);
  for (int i = 0; i < gates; ++i) {
    GameObject* go = Instantiate(*tpl, stage->transform(), false);
    // Gates stand 5 apart: with 100 of them the first is at 0 and the last at 495, all within the
    // course.
    go->GetComponent<Gimmick::Silhouette>()->_Pos = 5.0f * static_cast<float>(i);
  }
  stage->SetActive(true);
  // One simulated second passes before the stage is handed over, so start-up work falls outside
  // the measured frames.
  for (int i = 0; i < 60; ++i) s.world->Frame(1.0 / 60.0);
  return s;
}

void RunFrames(benchmark::State& state) {
  Stage s = MakeStage(static_cast<int>(state.range(0)));
  float d = 0.0f;
  int64_t frames = 0;
  const uint64_t before = FrostlineBench::AllocationCount();
  for (auto _ : state) {
    // Moves 10 units per simulated second, about 0.167 a frame. The end comes after roughly 3000
    // frames, and the distance then restarts at 0 so it never leaves the course.
    d += 10.0f / 60.0f;
    if (d > 500.0f) d = 0.0f;
    // The distance is set before the frame runs, so that frame's updates work with the new value.
    s.data->RoadDistance.SetValue(d);
    s.world->Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
}

// Argument 0 is the stage without gates. Subtracting its time from that of argument 100 and
// dividing by 100 gives the average cost of one gate.
BENCHMARK(RunFrames)->Name("BM_GatesFrame")->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
