#pragma once
// What every rendered benchmark shares: an off-screen GL surface at the reference 640 x 1136 (the
// benchmark is skipped with the reason when none can be made), and the llvmpipe thread count the
// figures were taken with, and the timed frame loop.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/RenderSystem.h"

namespace FrostlineBench {

inline bool OpenOffscreenHost(Engine::Host& host, benchmark::State& state) {
  Engine::HostOptions o;
  o.headless = true;
  o.render = true;
  o.width = 640;
  o.height = 1136;
  if (host.Open(o)) return true;
  state.SkipWithError(("no GL context: " + host.error()).c_str());
  return false;
}

// LP_NUM_THREADS as a counter; -1 means Mesa's default (one per core).
inline void CountRasteriserThreads(benchmark::State& state) {
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads && *threads ? std::atof(threads) : -1;
}

// CPU time of every thread of the process (the rasteriser's too): a steadier figure than wall time
// on a loaded machine.
inline double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Frames as the game runs them: submitted, handed to the rasteriser (an off-screen swap does not)
// and presented without waiting, so the driver overlaps a frame's shading with the next frame's
// submission. Only the last frame waits, so the time covers all the work. Counts allocations per frame: ours (operator new) and
// the driver's (the rest of malloc).
inline void RunRenderedFrames(benchmark::State& state, Engine::World& world, Engine::Host& host) {
  auto& rs = *world.GetSystem<Engine::RenderSystem>();
  const uint64_t news = AllocationCount(), mallocs = MallocCount();
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    if (state.iterations() + 1 == state.max_iterations)
      rs.backend().Finish();
    else
      rs.backend().Flush();
    host.Present();
  }
  const double frames = double(state.iterations());
  state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / frames;
  const double ours = double(AllocationCount() - news);
  state.counters["allocs_ours"] = ours / frames;
  state.counters["allocs_driver"] = (double(MallocCount() - mallocs) - ours) / frames;
  state.counters["draws"] = rs.drawCalls();
  state.counters["triangles"] = double(rs.triangles());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  CountRasteriserThreads(state);
}

}  // namespace FrostlineBench
