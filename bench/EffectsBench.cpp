// Pooled particle effects in play: one pose-success burst started every frame from the effect
// manager's pool (made from its content template), each returned once its particles die. The
// steady state shows the per-frame cost of spawning, simulating and returning, and whether the
// pool stops allocating once it has grown to the number of bursts alive at a time.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/StandardSystems.h"
#include "game/core/effect/EffectManager.h"
#include "game/core/effect/EffectType.h"
#include "game/foundation/Instance.h"

using namespace Engine;
using Frostline::App::Manager::EffectManager;

namespace {

void BM_EffectBurstEveryFrame(benchmark::State& state) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  World world;
  InstallStandardSystems(world);
  world.Frame(1.0 / 60.0);
  EffectManager* eft = Frostline::Instance::eft();
  if (!eft) {
    state.SkipWithError("no effect manager");
    return;
  }
  const auto type = Frostline::App::Manager::EffectType::PoseSuccess;
  // Warm up past the bursts' lifetime so the pool holds every copy the steady state needs.
  for (int i = 0; i < 600; ++i) {
    eft->Activate(type, Vector3(0, 0, float(i % 10)));
    world.Frame(1.0 / 60.0);
  }
  int64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const int64_t before = FrostlineBench::AllocationCount();
    eft->Activate(type, Vector3(0, 0, float(frames % 10)));
    world.Frame(1.0 / 60.0);
    allocations += FrostlineBench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_EffectBurstEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
