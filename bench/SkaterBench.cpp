// A moving frame of the skater on a 500 m course with 10 forks: the whole frame with her in it,
// and the same stage without her; the difference is her own work (movement, fork check, spin
// timers, the swept attack capsule and its contacts). Budget: no allocation, under 5 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actor/Collider.h"
#include "game/actor/Controller.h"
#include "game/actor/Damager.h"
#include "game/actor/Inputter.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attacker.h"
#include "game/actor/collision/Attribute.h"
#include "game/core/GameController.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Layer.h"

using namespace Engine;
namespace Actor = Frostline::App::Game::Actor;
namespace Collision = Frostline::App::Game::Collision;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;

namespace {

// The stage is built in code rather than loaded from a scene: a winding course with forks and
// gates, a game controller and, on request, the skater. RunFrames advances it by one fixed step
// per iteration and replaces the skater off the clock whenever she reaches the end of the road.
// The two benchmarks differ only in whether she is built, so their times can be subtracted. The
// raw pointers here refer to objects in the world and must not be used after it is gone. The
// skater and mover pointers stay null without her and have to be renewed together when she is
// rebuilt.
struct Stage {
  std::unique_ptr<World> world;
  GameController* game = nullptr;
  std::shared_ptr<Frostline::Data::DataGame> data;
  Actor::Mover* mover = nullptr;
  GameObject* skater = nullptr;
};

GameObject* Child(GameObject* parent, const char* name, std::string_view layer) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->SetLayer(Frostline::App::Layer::Number(layer));
  return go;
}

// The main path has 51 anchors, 10 m apart in z from 0 to 500, swaying up to 6 m to either side in
// x.
void BuildCourse() {
  std::vector<Vector3> anchors;
  for (int i = 0; i <= 50; ++i) {
    const float z = 10.0f * static_cast<float>(i);
    anchors.emplace_back(6.0f * std::sin(z * 0.02f), 0.0f, z);
  }
  GameObject* main = GameObject::Create("Course");
  main->AddComponent<PathCreator>()->SetBezierPath(BezierPath(anchors));
  main->AddComponent<RoadMeshCreator>();
  auto* course = main->AddComponent<Actor::Lanesmith>();
  for (int f = 0; f < 10; ++f) {
    // Each fork leaves at one anchor and rejoins two anchors later. Fork 0 spans anchors 2 to 4 (z
    // 20 to 40) and fork 9 spans 47 to 49 (z 470 to 490), so the forks never overlap and the last
    // index stays within the 51 anchors.
    const int start = 2 + 5 * f;
    const Vector3 a = anchors[static_cast<size_t>(start)];
    const Vector3 b = anchors[static_cast<size_t>(start + 2)];
    GameObject* side = GameObject::Create("Branch");
    side->transform()->SetParent(main->transform(), false);
    // The side path starts and ends exactly on main anchors, and its middle point is pushed 5 m
    // along x to part it from the main road.
    side->AddComponent<PathCreator>()->SetBezierPath(BezierPath({a, (a + b) * 0.5f + Vector3(5, 0, 0), b}));
    Actor::Lanesmith::BranchData data;
    data.Creator = side->AddComponent<Actor::Lanesmith>();
    data.StartBranchIndex = start;
    data.EndBranchIndex = start + 2;
    // The poses alternate from fork to fork, five of each.
    data.Pose = f % 2 == 0 ? Actor::Lanesmith::Pose::A : Actor::Lanesmith::Pose::B;
    course->_Branches.push_back(data);
  }
  // Gates and hearts along the way: static triggers her capsule sweeps through.
  for (int i = 0; i < 100; ++i) {
    GameObject* g = GameObject::Create("Gate");
    g->transform()->SetPosition({0, 0.5f, 5.0f * static_cast<float>(i)});
    auto* box = g->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.5f, 0.2f});
  }
}

// The root is inactive while it is assembled and activated last, so that its components start with
// their siblings, their data and the child capsules already in place. Activating it earlier could
// let one of them look for a part that does not exist yet.
GameObject* BuildSkater(const std::shared_ptr<Frostline::Data::DataGame>& data) {
  GameObject* root = GameObject::Create("Skater");
  root->SetActive(false);
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  root->AddComponent<Collision::Attribute>()->_Attrs = {Collision::Attr::Player};
  // Each rebuilt skater is given the same shared data object, so her speeds match those of the one
  // she replaces.
  root->AddComponent<Actor::Provider>()->_DataGame = data;
  root->AddComponent<Actor::Controller>();
  root->AddComponent<Actor::Mover>();
  root->AddComponent<Actor::Inputter>();
  root->AddComponent<Actor::Damager>();
  root->AddComponent<Actor::Collider>();
  Child(root, "Model", "Default")->AddComponent<Animator>();
  GameObject* attack = Child(root, "Attack", Frostline::App::Layer::Attack);
  auto* capsule = attack->AddComponent<CapsuleCollider>();
  capsule->SetIsTrigger(true);
  capsule->SetRadius(0.3f);
  capsule->SetDirection(2);
  attack->AddComponent<Collision::Attacker>();
  auto* body = Child(root, "Body", Frostline::App::Layer::Body)->AddComponent<CapsuleCollider>();
  body->SetIsTrigger(true);
  root->SetActive(true);
  return root;
}

Stage MakeStage(bool withSkater) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  Stage s;
  // The world has to exist before the first GameObject::Create, which is not passed a world to put
  // the object in.
  s.world = std::make_unique<World>();
  s.game = GameObject::Create("GameController")->AddComponent<GameController>();
  s.data = std::make_shared<Frostline::Data::DataGame>();
  // At 8 m/s a step of 1/60 s covers about 0.13 m, so 500 m take roughly 3750 frames. A long
  // measurement can therefore outlast the course, which is why RunFrames can start her again.
  s.data->Player.MoveSpeed = 8.0f;
  s.data->Player.SpeedMax = 8.0f;
  BuildCourse();
  if (withSkater) {
    s.skater = BuildSkater(s.data);
    s.mover = s.skater->GetComponent<Actor::Mover>();
  }
  // A few frames pass before the status becomes Play, so that the new objects have started by
  // then.
  for (int i = 0; i < 3; ++i) s.world->Frame(1.0 / 60.0);
  s.game->SetStatus(GameStatus::Play);
  // Warm up: her first frames sample paths and fill the physics' pair tables.
  for (int i = 0; i < 120; ++i) s.world->Frame(1.0 / 60.0);
  return s;
}

void RunFrames(benchmark::State& state, bool withSkater) {
  Stage s = MakeStage(withSkater);
  uint64_t excluded = 0;
  int64_t frames = 0;
  // Read after MakeStage, so that neither building the stage nor the warm-up counts as allocations
  // of the measured frames.
  const uint64_t before = FrostlineBench::AllocationCount();
  for (auto _ : state) {
    s.world->Frame(1.0 / 60.0);
    ++frames;
    // Without a skater the mover is null, so this branch is never taken and the course simply
    // keeps running.
    if (s.mover && s.mover->road().IsEndPoint) {
      // Back to the start: a fresh skater, outside the measurement.
      const uint64_t at = FrostlineBench::AllocationCount();
      state.PauseTiming();
      // Destroyed at once, so the old and the new skater never share a frame. The stored mover
      // pointer is stale from here until it is fetched again below.
      Object::DestroyImmediate(s.skater);
      s.skater = BuildSkater(s.data);
      s.mover = s.skater->GetComponent<Actor::Mover>();
      // Leaving Play first gives the new skater the same sequence as in MakeStage: three frames to
      // start, then Play, then 120 frames of warm-up.
      s.game->SetStatus(GameStatus::Top);
      for (int i = 0; i < 3; ++i) s.world->Frame(1.0 / 60.0);
      s.game->SetStatus(GameStatus::Play);
      for (int i = 0; i < 120; ++i) s.world->Frame(1.0 / 60.0);
      state.ResumeTiming();
      // Pausing the timer does not stop the allocation counter, so the allocations of the rebuild
      // are gathered here and subtracted at the end. With 1400 counted since the start and 1400 of
      // them excluded, the result is 0 per frame.
      excluded += FrostlineBench::AllocationCount() - at;
    }
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before - excluded) /
      static_cast<double>(frames);
}

void BM_SkaterMovingFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_StageFrameWithoutSkater(benchmark::State& state) { RunFrames(state, false); }
// Each repetition calls the function anew and so builds its own stage. Only the statistics over
// the five repetitions are reported.
BENCHMARK(BM_SkaterMovingFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StageFrameWithoutSkater)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
