// Cost of one frame of the loop with many idle behaviours, and its heap allocations.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

class Idle : public Behaviour {
 protected:
  void Update() override {}
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);  // starts and warm-up
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  const uint64_t allocations = FrostlineBench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["behaviours"] = count;
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
