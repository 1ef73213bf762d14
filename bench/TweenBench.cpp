// Cost of a frame with many running tweens, and its heap allocations (goal: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// Sets up the tweens once and times only World::Frame, always with the same step of 1/60 s. With
// the argument 1000, each of the four kinds gets 250 tweens.
void BM_FrameWithRunningTweens(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  float sink = 0.0f;
  for (int i = 0; i < count; ++i) {
    Transform* t = GameObject::Create("Tweened")->transform();
    // A mix of what the game runs: moves, scales, rotations and value tweens, looping forever.
    switch (i % 4) {
      case 0:
        // Endless loops keep the number of running tweens the same for the whole measurement.
        Tweens::Move(*t, Vector3(1, 2, 3), 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tweens::Scale(*t, 2.0f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Restart);
        break;
      case 2:
        Tweens::Rotate(*t, Vector3(0, 180, 0), 1.0f).SetEase(Ease::OutQuint).SetLoops(-1, LoopType::Yoyo);
        break;
      default:
        // The callbacks do next to nothing, so the cost measured is that of running the tween.
        Tweens::Value(0.0f, 1.0f, 0.3f, [&sink](const float& v) { sink += v; })
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([&sink] { sink += 1.0f; });
        break;
    }
  }
  // A few frames run before the count is read, so that allocations of the first frames stay out of
  // allocs_per_frame.
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  // Makes the sums written by the callbacks count as used, so the compiler cannot drop them.
  benchmark::DoNotOptimize(sink);
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["tweens"] = count;
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
