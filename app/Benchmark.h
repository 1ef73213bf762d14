#pragma once
// `frostline --benchmark`: one run of the densest stage played by the perfect bot, rendered in a
// window or off-screen, with fixed 1/60 s steps so every machine does the same work. It times the
// frames the skater is in play and prints their statistics, the time to the first frame, the peak
// memory and the heap allocations per frame, so machines and builds can be compared.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Frostline {

class FrameStats {
 public:
  // One timed frame and the heap allocations it made.
  void Add(double seconds, uint64_t allocations);
  // Room for this many frames, so recording them allocates nothing in the frames being measured.
  void Reserve(size_t frames) { seconds_.reserve(frames); }

  struct Summary {
    int64_t frames = 0;
    double meanMs = 0.0, medianMs = 0.0, p99Ms = 0.0;
    double fps = 0.0;  // frames per second of frame time
    double allocationsPerFrame = 0.0;
  };
  Summary Summarize() const;

 private:
  std::vector<double> seconds_;
  uint64_t allocations_ = 0;
};

struct BenchmarkReport {
  int stage = 0;
  bool headless = false;
  int width = 0, height = 0;
  FrameStats::Summary frames;
  double firstFrameSeconds = 0.0;  // from start-up to the end of the first frame that drew something
  double peakMemoryMB = 0.0;
};

// The report as printed.
std::string FormatBenchmark(const BenchmarkReport& report);

// The process's peak resident memory in megabytes.
double PeakMemoryMB();

}  // namespace Frostline
