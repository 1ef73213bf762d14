// A frame of a 500 m course lined with the shipped obstacles (bananas, snowmen and the three
// hazards, 50 in all), 40 spectators and 4 clouds, while the skater moves on and a camera follows
// her; against the same course without them. The difference is their own per-frame work (distance
// visibility, the spectators' bobbing and camera test, the clouds' leap-frog). Budget: a steady
// frame allocates nothing.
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
#include "engine/render/Camera.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Enums.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/Banana.h"
#include "game/level/gimmick/DamageSetter.h"
#include "game/level/gimmick/SnowMan.h"

using namespace Engine;
namespace Actor = Frostline::App::Game::Actor;
namespace Gimmick = Frostline::App::Game::Gimmick;

namespace {

// A course is built once per run, walked for one untimed lap and then timed frame by frame.
// MakeCourse creates the world, the player, a camera and a straight path under a switched-off
// stage, adds the props if asked, then switches the stage on and settles it. RunFrames moves
// skater, camera and the shared road distance together before each world frame, so that everything
// in the frame works from one position. The world owns the objects behind the two raw pointers, so
// they may be used only while the world member lives.
struct Course {
  std::unique_ptr<World> world;
  std::shared_ptr<Actor::DataActor> data;
  GameObject* skater = nullptr;
  GameObject* camera = nullptr;
};

// T must be a component on the prefab's root, because the lookup result is used directly.
// MakeCourse calls this while the parent stage is off, so _Pos is already set when the stage is
// switched on.
template <class T>
void Place(const char* prefab, Transform* parent, float pos) {
  auto tpl = Assets::Load<Prefab>(prefab, nullptr);
  GameObject* go = Instantiate(*tpl, parent, false);
  go->GetComponent<T>()->_Pos = pos;
}

// The content path must be set and the asset system installed before the first prefab is loaded.
// With props false the player, camera, path and stage are still built, which makes that run the
// baseline.
Course MakeCourse(bool props) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  Course s;
  s.world = std::make_unique<World>();
  AssetSystem::Install(*s.world);
  auto* game = GameObject::Create("GameController")->AddComponent<Frostline::App::Manager::GameController>();
  s.skater = GameObject::Create("Skater");
  s.skater->SetTag(std::string(Frostline::App::Tag::Player));
  auto* hub = s.skater->AddComponent<Actor::Provider>();
  s.data = std::make_shared<Actor::DataActor>();
  // The hub and the returned struct share one DataActor, so RunFrames can write the distance
  // without looking up the component.
  hub->Data = s.data;
  s.camera = GameObject::Create("Camera");
  s.camera->SetTag("MainCamera");
  s.camera->AddComponent<Camera>();

  GameObject* stage = GameObject::Create("Stage");
  // The stage stays off until the path and the obstacles under it are complete.
  stage->SetActive(false);
  GameObject* course = GameObject::Create("Course");
  course->transform()->SetParent(stage->transform(), false);
  // The three anchors lie on the z axis, so distance along the course equals z. The step in
  // RunFrames relies on this when it uses d both as position and as road distance.
  course->AddComponent<PathCreator>()->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 250}, {0, 0, 500}}));
  course->AddComponent<Actor::Lanesmith>();
  if (props) {
    const char* hazards[] = {"Assets/Prefabs/Game/Runtime/HazardFall.prefab",
                             "Assets/Prefabs/Game/Runtime/HazardKnockBack.prefab",
                             "Assets/Prefabs/Game/Runtime/HazardRagdoll.prefab"};
    // One obstacle every 10 m, from 0 to 490 m. Of each five, one is a banana, one a snowman and
    // three are hazards. The i % 3 index gives ten of each hazard: 2, 3 and 4 pick entries 2, 0
    // and 1.
    for (int i = 0; i < 50; ++i) {
      const float at = 10.0f * static_cast<float>(i);
      if (i % 5 == 0) {
        Place<Gimmick::Banana>("Assets/Prefabs/Game/Runtime/Banana.prefab", stage->transform(), at);
      } else if (i % 5 == 1) {
        Place<Gimmick::SnowMan>("Assets/Prefabs/Game/Runtime/SnowMan.prefab", stage->transform(), at);
      } else {
        Place<Gimmick::DamageSetter>(hazards[i % 3], stage->transform(), at);
      }
    }
    auto fan = Assets::Load<Prefab>("Assets/Prefabs/Game/Scenery/PeopleTeal.prefab", nullptr);
    // Spectators stand every 12.5 m up to 487.5 m, even ones at x = -4 and odd ones at x = 4. Like
    // the clouds, they are not placed under the stage.
    for (int i = 0; i < 40; ++i)
      Instantiate(*fan, Vector3(i % 2 ? 4.0f : -4.0f, 0.0f, 12.5f * static_cast<float>(i)), Quat::identity);
    auto cloud = Assets::Load<Prefab>("Assets/Prefabs/Game/Scenery/Cloud.prefab", nullptr);
    for (int i = 0; i < 4; ++i)
      Instantiate(*cloud, Vector3(10.0f, 14.0f, 30.0f * static_cast<float>(i)), Quat::identity);
  }
  stage->SetActive(true);
  game->SetStatus(Frostline::App::GameStatus::Play);
  for (int i = 0; i < 60; ++i) s.world->Frame(1.0 / 60.0);
  // Moving the struct out hands over the World pointer, not the World itself, so the object
  // pointers stay valid.
  return s;
}

void RunFrames(benchmark::State& state) {
  Course s = MakeCourse(state.range(0) != 0);
  float d = 0.0f;
  // One lap first, so every obstacle has been shown and hidden once.
  auto step = [&] {
    // 10 m/s at 60 frames a second is one sixth of a metre per frame.
    d += 10.0f / 60.0f;
    if (d > 500.0f) d = 0.0f;
    s.skater->transform()->SetPosition({0.0f, 0.0f, d});
    s.camera->transform()->SetPosition({0.0f, 3.0f, d - 6.0f});
    s.data->RoadDistance.SetValue(d);
    s.world->Frame(1.0 / 60.0);
  };
  // 3000 steps of one sixth of a metre cover the 500 m.
  for (int i = 0; i < 3000; ++i) step();
  int64_t frames = 0, allocating = 0;
  const uint64_t before = FrostlineBench::AllocationCount();
  for (auto _ : state) {
    const uint64_t a = FrostlineBench::AllocationCount();
    step();
    // Counts a frame once, however often it allocates. If one frame in 100 makes 40 allocations,
    // allocs_per_frame is 0.4 but allocating_frames is 0.01, which tells rare bursts from a steady
    // cost.
    allocating += FrostlineBench::AllocationCount() != a ? 1 : 0;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  // Frames that allocate at all: those in which an obstacle comes into view or leaves it.
  state.counters["allocating_frames"] = static_cast<double>(allocating) / static_cast<double>(frames);
}

BENCHMARK(RunFrames)
    ->Name("BM_ObstaclesFrame")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
