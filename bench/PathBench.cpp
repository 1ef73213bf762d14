// Point-and-direction queries at a distance on a 500 m course, as every moving object makes each
// frame; reports heap allocations per query (budget: none).
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"

using namespace Engine;

namespace {

// A winding course: anchors every 20 m forward, swinging side to side and up and down.
std::vector<Vector3> Course(float length) {
  std::vector<Vector3> anchors;
  // For 500 m this gives 26 anchors, z = 0 to 500 with both ends included.
  for (float z = 0.0f; z <= length; z += 20.0f) {
    anchors.emplace_back(12.0f * std::sin(z * 0.021f), 3.0f * std::sin(z * 0.013f), z);
  }
  return anchors;
}

void BM_PathPointAndDirectionAtDistance(benchmark::State& state) {
  World world;
  GameObject* go = GameObject::Create("Course");
  go->transform()->SetPosition({10, 0, 5});
  go->transform()->SetRotation(Quat::Euler(0, 30, 0));
  auto* creator = go->AddComponent<PathCreator>();
  // The anchors go in before path() is called, so the length and samples read below belong to the
  // winding course.
  creator->bezierPath().SetAnchors(Course(500.0f));
  const VertexPath& path = creator->path();
  const float length = path.length();
  float d = 0.0f;
  Vector3 sink(0.0f);
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t queries = 0;
  for (auto _ : state) {
    sink += path.GetPointAtDistance(d);
    sink += path.GetDirectionAtDistance(d);
    benchmark::DoNotOptimize(sink);
    d += 1.37f;
    // Subtracting the length keeps the remainder, so later laps query different distances instead
    // of repeating the first lap's. One subtraction is enough because a 1.37 m step is far shorter
    // than the course.
    if (d > length) d -= length;
    ++queries;
  }
  const uint64_t allocations = FrostlineBench::AllocationCount() - before;
  // One query here means a point and a direction together, so an allocation in either lookup
  // counts towards it.
  state.counters["allocs_per_query"] = static_cast<double>(allocations) / static_cast<double>(queries);
  state.counters["course_m"] = length;
  state.counters["samples"] = path.NumPoints();
}
BENCHMARK(BM_PathPointAndDirectionAtDistance)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PathClosestDistance(benchmark::State& state) {
  World world;
  GameObject* go = GameObject::Create("Course");
  auto* creator = go->AddComponent<PathCreator>();
  creator->bezierPath().SetAnchors(Course(500.0f));
  const VertexPath& path = creator->path();
  float z = 0.0f;
  for (auto _ : state) {
    // Passing the result to DoNotOptimize keeps the otherwise unused search from being removed.
    benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath({2.0f, 0.5f, z}));
    // z is tested before it grows, so the last query of a lap lies just past the final anchor, at
    // about 502.2, and the next starts again from 0.
    z = z > 500.0f ? 0.0f : z + 3.1f;
  }
  state.counters["samples"] = path.NumPoints();
}
BENCHMARK(BM_PathClosestDistance)->Unit(benchmark::kMicrosecond);

}  // namespace
