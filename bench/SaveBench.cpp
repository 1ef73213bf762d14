// Save() and Load() of a save with 500 stage records: on the disk (with its flushes) and on
// memory (the format work alone: JSON, NRBF, AES, SHA-256). Report the medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "game/core/SaveManager.h"
#include "tests/support/MemoryFileOperations.h"

using namespace Frostline;

namespace {

// A manager is filled with records and saved once, then either Save() or Load() is timed on it.
// Directories, cipher texts and file operations are all set before StartUp(). A null files pointer
// leaves the manager on its own file operations, which is the disk case; otherwise the caller's
// object must outlive the manager.
std::unique_ptr<App::Manager::SaveManager> MakeSave(const std::string& dir, Core::IFileOperations* files) {
  // Keeps logging out of the measured times.
  Engine::Log::SetEnabled(false);
  auto m = std::make_unique<App::Manager::SaveManager>();
  m->SetDirectories(dir, dir + "/internal");
  m->SetCipherTexts("C5E2F7A1D3B86E0C", "9B79752D942E6177");
  if (files) m->SetFileOperations(files);
  m->StartUp();
  for (int i = 0; i < 500; ++i) {
    // Every third index is a bonus stage, which gives 167 bonus and 333 default records.
    auto& s = m->GetStageData(i % 3 == 0 ? App::GameMode::Bonus : App::GameMode::Default, i);
    s.IsClear = true;
    s.Analytics.IsProgressStart = true;
  }
  m->Game().Coin = 123456789;
  m->Save();
  return m;
}

// The random suffix keeps repeated runs out of each other's files. The caller removes the
// directory.
std::string TempDir() {
  std::random_device rd;
  auto p = std::filesystem::temp_directory_path() / ("frostline-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(p);
  return p.string();
}

void BM_Save500Stages(benchmark::State& state) {
  const bool disk = state.range(0) != 0;
  // Declared before the manager, so it is destroyed after it.
  FrostlineTest::MemoryFileOperations memory;
  const std::string dir = disk ? TempDir() : "/bench";
  auto m = MakeSave(dir, disk ? nullptr : &memory);
  for (auto _ : state) benchmark::DoNotOptimize(m->Save());
  state.SetLabel(disk ? "disk" : "memory");
  if (disk) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save500Stages)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Load500Stages(benchmark::State& state) {
  const bool disk = state.range(0) != 0;
  FrostlineTest::MemoryFileOperations memory;
  const std::string dir = disk ? TempDir() : "/bench";
  auto m = MakeSave(dir, disk ? nullptr : &memory);
  for (auto _ : state) {
    m->Load();
    benchmark::DoNotOptimize(m->Game().Stages.size());
  }
  // Any other number of records marks the run as failed, so its timing is not reported as a valid
  // load.
  if (m->Game().Stages.size() != 500) state.SkipWithError("the save did not load");
  state.SetLabel(disk ? "disk" : "memory");
  if (disk) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Load500Stages)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
