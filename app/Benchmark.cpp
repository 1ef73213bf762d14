/*
 * Collects the time and allocations of each frame, reduces them to averages and percentiles, and
 * formats the finished report as text.
 */
#include "app/Benchmark.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Frostline {

void FrameStats::Add(double seconds, uint64_t allocations) {
  seconds_.push_back(seconds);
  allocations_ += allocations;
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = static_cast<int64_t>(seconds_.size());
  // Without frames the summary stays all zeros; the divisions and n - 1 below need at least one.
  if (seconds_.empty()) return s;
  // Sorts a copy, since the method is const and the recorded order is left alone.
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  const double total = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  const size_t n = sorted.size();
  // Nearest-rank percentiles: the smallest time at or above that share of the frames.
  auto rank = [&](double p) { return sorted[std::min(n - 1, static_cast<size_t>(std::ceil(p * n)) - 1)]; };
  s.meanMs = 1000.0 * total / static_cast<double>(n);
  s.medianMs = 1000.0 * rank(0.5);
  s.p99Ms = 1000.0 * rank(0.99);
  // Frames over total time, not the mean of single rates: frames of 10 ms and 30 ms give 50 fps,
  // not 66.7.
  s.fps = total > 0.0 ? static_cast<double>(n) / total : 0.0;
  s.allocationsPerFrame = static_cast<double>(allocations_) / static_cast<double>(n);
  return s;
}

std::string FormatBenchmark(const BenchmarkReport& r) {
  char buf[768];
  std::snprintf(buf, sizeof buf,
                "benchmark: stage %d, perfect bot, %s %dx%d, fixed 1/60 s steps\n"
                "frames: %lld in play\n"
                "frame time: mean %.3f ms, median %.3f ms, 99th percentile %.3f ms\n"
                "fps: %.1f\n"
                "first frame: %.3f s after start\n"
                "peak memory: %.1f MB\n"
                "allocations: %.2f per frame\n",
                r.stage, r.headless ? "off-screen" : "windowed", r.width, r.height,
                static_cast<long long>(r.frames.frames), r.frames.meanMs, r.frames.medianMs, r.frames.p99Ms,
                r.frames.fps, r.firstFrameSeconds, r.peakMemoryMB, r.frames.allocationsPerFrame);
  return buf;
}

double PeakMemoryMB() {
  rusage usage{};
  // A failed query reports 0 rather than stopping the benchmark.
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace Frostline
