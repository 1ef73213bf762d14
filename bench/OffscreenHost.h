#pragma once
// What every rendered benchmark shares: an off-screen GL surface at the reference 640 x 1136 (the
// benchmark is skipped with the reason when none can be made), and the llvmpipe thread count the
// figures were taken with.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Host.h"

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

}  // namespace FrostlineBench
