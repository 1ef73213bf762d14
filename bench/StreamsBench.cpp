// Cost of notifying many observers, and of a steady frame full of stream and routine work,
// with their heap allocations (goal: none in steady state).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/rx/Rx.h"

using namespace Engine;

namespace {

// The three benchmarks share one scheme: subscribe everything first, read the allocation counter,
// run the timed loop, and divide the growth of the counter by the number of passes. Set-up
// allocations therefore stay out of the result. The first notifies observers attached directly to
// a property, the second sends values through a chain of operators for each observer, and the
// third runs whole world frames. The observers add to a local sum or counter, which is handed to
// DoNotOptimize so that their work cannot be dropped.
void BM_NotifyObservers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ReactiveProperty<int> value(0);
  std::vector<Subscription> subs;
  subs.reserve(static_cast<size_t>(count));
  int64_t sum = 0;
  for (int i = 0; i < count; ++i) subs.push_back(value.Subscribe([&sum](int v) { sum += v; }));
  // The property starts at 0 and receives 1, 2, 3 and so on, so no value equals the one before it
  // and none could be skipped as unchanged.
  int next = 1;
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t notifications = 0;
  for (auto _ : state) {
    value.SetValue(next++);
    ++notifications;
  }
  benchmark::DoNotOptimize(sum);
  const uint64_t allocations = FrostlineBench::AllocationCount() - before;
  state.counters["allocs_per_notify"] = static_cast<double>(allocations) / static_cast<double>(notifications);
  state.counters["observers"] = count;
}
BENCHMARK(BM_NotifyObservers)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_NotifyObserversThroughOperators(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Subject<int> subject;
  std::vector<Subscription> subs;
  int64_t sum = 0;
  for (int i = 0; i < count; ++i) {
    // Every observer has its own chain, so one value passes through the three operators once per
    // observer.
    subs.push_back(subject.Where([](int v) { return v % 2 == 0; })
                       .Select([](int v) { return v * 2; })
                       .DistinctUntilChanged()
                       .Subscribe([&sum](int v) { sum += v; }));
  }
  int next = 0;
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t notifications = 0;
  for (auto _ : state) {
    // The values must stay even and keep changing to reach the end of the chain: 2, 4, 6 pass the
    // filter and become 4, 8, 12, which differ from one another. An odd value would stop at the
    // filter, and a repeated one at DistinctUntilChanged.
    subject.OnNext(next += 2);
    ++notifications;
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs_per_notify"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(notifications);
}
BENCHMARK(BM_NotifyObserversThroughOperators)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Has no behaviour of its own and serves only as the owner of the subscriptions and the routine.
class Looper : public Behaviour {};

// Never finishes by itself. The counter is written after every resumption, so it has to remain
// valid for as long as the routine is resumed.
Routine EveryFrame(int* counter) {
  for (;;) {
    co_await NextFrame();
    ++*counter;
  }
}

// A steady frame with per-frame streams, observed getters, intervals and routines waiting.
void BM_FrameWithStreamsAndRoutines(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  int counter = 0;
  float watched = 0.0f;
  std::vector<Subscription> subs;
  for (int i = 0; i < count; ++i) {
    auto* b = GameObject::Create("Looper")->AddComponent<Looper>();
    Rx::EveryUpdate().Subscribe([&counter] { ++counter; }).AddTo(*b);
    // The watched value never changes, so this measures the cost of checking a getter, not of
    // passing on changes.
    Rx::EveryValueChanged([&watched] { return watched; }).Subscribe([&counter] { ++counter; }).AddTo(*b);
    Rx::Interval(0.1).Subscribe([&counter] { ++counter; }).AddTo(*b);
    StartRoutine(*b, EveryFrame(&counter));
  }
  // Ten frames are about 0.17 s, long enough for the 0.1 s intervals to come due once before
  // allocations are counted.
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  benchmark::DoNotOptimize(counter);
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["behaviours"] = count;
}
BENCHMARK(BM_FrameWithStreamsAndRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
