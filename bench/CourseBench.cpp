// The skater's per-frame course work on a 500 m course with 10 forks: cursor advance, fork check
// and position query. Budget: no allocation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"
#include "game/actor/Lanesmith.h"

using namespace Engine;
using Frostline::App::Game::Actor::Lanesmith;

namespace {

// Main course anchors every 10 m, winding gently; a branch leaves every 50 m and rejoins 20 m on.
Lanesmith* BuildCourse() {
  std::vector<Vector3> anchors;
  for (int i = 0; i <= 50; ++i) {
    const float z = 10.0f * static_cast<float>(i);
    anchors.emplace_back(6.0f * std::sin(z * 0.02f), 0.0f, z);
  }
  GameObject* main = GameObject::Create("Course");
  main->AddComponent<PathCreator>()->SetBezierPath(BezierPath(anchors));
  auto* course = main->AddComponent<Lanesmith>();
  for (int f = 0; f < 10; ++f) {
    const int start = 2 + 5 * f;
    const Vector3 a = anchors[static_cast<size_t>(start)];
    const Vector3 b = anchors[static_cast<size_t>(start + 2)];
    GameObject* side = GameObject::Create("Branch" + std::to_string(f));
    side->transform()->SetParent(main->transform(), false);
    side->AddComponent<PathCreator>()->SetBezierPath(BezierPath({a, (a + b) * 0.5f + Vector3(5, 0, 0), b}));
    Lanesmith::BranchData data;
    data.Creator = side->AddComponent<Lanesmith>();
    data.StartBranchIndex = start;
    data.EndBranchIndex = start + 2;
    data.Pose = f % 2 == 0 ? Lanesmith::Pose::A : Lanesmith::Pose::B;
    course->_Branches.push_back(data);
  }
  for (auto& b : course->Branches()) b.Setup(*course);
  return course;
}

void BM_SkaterCourseStep(benchmark::State& state) {
  World world;
  Lanesmith* course = BuildCourse();
  Lanesmith::RoadData road;
  road.Setup(course->Branches());
  const float step = 8.0f / 60.0f;  // top speed at 60 frames per second
  int pose = 0;
  int frames = 0;
  Vector3 sink(0.0f);
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t queries = 0;
  uint64_t excluded = 0;  // made by the benchmark's own pauses
  for (auto _ : state) {
    road.SetDist(road.Dist() + step);
    road.CheckBranch(pose, 1.0f);
    course->GetPointDirection(road);
    sink += road.Pos + road.Dir;
    benchmark::DoNotOptimize(sink);
    if (++frames % 97 == 0) pose = (pose + 1) % 3;
    if (road.IsEndPoint) {
      const uint64_t pausedAt = FrostlineBench::AllocationCount();
      state.PauseTiming();
      // Back to the start, keeping the cursor's list storage.
      road._DistPrev = road._Dist = 0.0f;
      road.IsBranch = road.IsOnBranch = road.IsEndPoint = false;
      road._BranchIndex = 0;
      road.Setup(course->Branches());
      state.ResumeTiming();
      excluded += FrostlineBench::AllocationCount() - pausedAt;
    }
    ++queries;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before - excluded) /
      static_cast<double>(queries);
}
BENCHMARK(BM_SkaterCourseStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
