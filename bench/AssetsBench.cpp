// Instantiating a stage-sized prefab (200 objects: a course root with placed gimmick instances, each
// with overrides and a reference), and loading and parsing the whole content tree.
#include "engine/core/Application.h"
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AllocationCounter.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"

using namespace Engine;

namespace FrostlineBench {

// None is -1, so A, B and C are 0, 1 and 2, and Max equals the number of real poses.
enum class Pose : int32_t { None = -1, A, B, C, Max };

// Carries one field each of several kinds: number, enum, vector, object reference and list. The
// gimmick prefab fills _Model and _Rates, and the stage overrides the other three, so an instance
// takes values from both places.
class Gimmick : public Behaviour {
 public:
  float _Pos = 0;
  Pose _Pose = Pose::None;
  Vector3 _Offset{0.0f};
  Ref<Transform> _Model;
  std::vector<int> _Rates;
  // The names given here are the keys used under "Fields" in the content that WriteStageContent
  // writes, so renaming a field means changing that JSON too.
  FL_FIELDS(_Pos, _Pose, _Offset, _Model, _Rates)
};

}  // namespace FrostlineBench

// The content spells this type "FrostlineBench.Gimmick", with a dot in place of the C++ scope
// operator.
FL_TYPE(FrostlineBench::Gimmick)
FL_ENUM(FrostlineBench::Pose, None, A, B, C, Max)

namespace {

namespace fs = std::filesystem;

// A gimmick of 4 objects, and a stage of 1 + 1 + 49 x 4 + 2 = 200 objects.
std::string WriteStageContent() {
  // The process ID in the folder name keeps benchmark processes running at the same time from
  // writing into each other's content. Within one process the benchmarks reuse the same path, and
  // the caller removes the folder when it is done.
  std::string dir = "frostline-bench-content-";
  dir += std::to_string(::getpid());
  const fs::path root = fs::temp_directory_path() / dir;
  fs::create_directories(root / "Assets/Prefabs");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything reads it. The _Model reference is a path that starts with the prefab's own
  // root name.
  std::ofstream(root / "Assets/Prefabs/Gimmick.prefab") << R"({
    "Name": "Gimmick", "Layer": "Coin",
    "Components": [{"Type": "FrostlineBench.Gimmick", "Fields": {"_Model": {"Ref": "Gimmick/Model"}, "_Rates": [5, 10, 30]}}],
    "Children": [{"Name": "Model", "Transform": {"Scale": [0.5, 0.5, 0.5]}, "Children": [{"Name": "Mesh"}, {"Name": "Shadow"}]}]
  })";
  Json gimmicks = Json::array();
  // Every instance gets its own name and values. For i = 3 that is "Gimmick (3)" at z = 6 with a y
  // rotation of 21, _Pos 6 and pose B; even indices take pose C.
  for (int i = 0; i < 49; ++i) {
    std::string name = "Gimmick (";
    name += std::to_string(i);
    name += ')';
    gimmicks.push_back(
        Json{{"Prefab", "Assets/Prefabs/Gimmick.prefab"},
             {"Name", name},
             {"Transform", {{"Position", {0, 0, i * 2.0}}, {"Rotation", {0, i * 7.0, 0}}}},
             {"Overrides",
              Json::array({Json{
                  {"Type", "FrostlineBench.Gimmick"},
                  {"Fields", {{"_Pos", i * 2.0}, {"_Pose", i % 2 ? "B" : "C"}, {"_Offset", {0, 1, 0}}}}}})}});
  }
  Json stage = {{"Name", "Stage"},
                {"Children", Json::array({Json{{"Name", "Gimmicks"}, {"Children", gimmicks}},
                                          Json{{"Name", "Goal"}}, Json{{"Name", "Start"}}})}};
  std::ofstream(root / "Assets/Prefabs/Stage.prefab") << stage.dump(1);
  std::ofstream(root / "ProjectSettings.json") << "{}";
  return root.string();
}

void BM_InstantiateStagePrefab(benchmark::State& state) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  const std::string root = WriteStageContent();
  World world;
  AssetSystem& assets = AssetSystem::Install(world, root);
  // The prefab is parsed once, outside the loop, so the timing covers only making copies of it.
  auto stage = assets.store().LoadShared<Prefab>("Assets/Prefabs/Stage.prefab");
  // A returned prefab is not enough: an error recorded by the store also stops the run, because
  // figures from an incomplete stage would mislead.
  if (!stage || !assets.store().errors().empty()) {
    state.SkipWithError("stage content did not load cleanly");
    return;
  }
  uint64_t allocations = 0;
  int64_t n = 0;
  for (auto _ : state) {
    // The counter is read right around Instantiate, so allocations made by destroying the copy or
    // by pausing the timer stay out of the sum.
    const uint64_t before = FrostlineBench::AllocationCount();
    GameObject* go = Instantiate(*stage);
    allocations += FrostlineBench::AllocationCount() - before;
    ++n;
    benchmark::DoNotOptimize(go);
    // The copy is destroyed with the clock stopped. Doing it every iteration keeps the world from
    // filling up with stages, which would make later iterations differ from earlier ones.
    state.PauseTiming();
    Object::DestroyImmediate(go);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(stage->objectCount());
  state.counters["allocs_per_instantiate"] = static_cast<double>(allocations) / static_cast<double>(n);
  fs::remove_all(root);
}
BENCHMARK(BM_InstantiateStagePrefab)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Reading and parsing the stage file with its 49 nested instances, by a fresh store each time.
void BM_LoadStagePrefab(benchmark::State& state) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  const std::string root = WriteStageContent();
  World world;
  for (auto _ : state) {
    // The store lives for one iteration, so no load can be answered from a prefab kept by an
    // earlier one. Its destruction falls inside the timed loop as well.
    ContentStore store(root);
    benchmark::DoNotOptimize(store.LoadShared<Prefab>("Assets/Prefabs/Stage.prefab"));
  }
  fs::remove_all(root);
}
BENCHMARK(BM_LoadStagePrefab)->Unit(benchmark::kMicrosecond);

// Every prefab, scene and data asset of the shipped content, read and parsed by a fresh store.
void BM_LoadWholeContentTree(benchmark::State& state) {
  // Works on the source content in place and only reads it, so there is no folder to remove at the
  // end.
  const std::string root = FROSTLINE_SOURCE_CONTENT;
  ProjectSettings::Load(root + "/ProjectSettings.json");
  // The file list is built before the loop to keep the directory walk out of the timing. Each path
  // is relative to the root and paired with the type to load it as: Prefab for .prefab and .scene,
  // DataAsset for .asset. Files with other extensions are left out.
  std::vector<std::pair<std::string, std::type_index>> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    const std::string rel = fs::relative(e.path(), root).generic_string();
    if (ext == ".prefab" || ext == ".scene") files.emplace_back(rel, std::type_index(typeid(Prefab)));
    if (ext == ".asset") files.emplace_back(rel, std::type_index(typeid(DataAsset)));
  }
  World world;
  uint64_t allocations = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const uint64_t before = FrostlineBench::AllocationCount();
    ContentStore store(root);
    for (const auto& [file, kind] : files) {
      std::string error;
      benchmark::DoNotOptimize(store.LoadFile(file, kind, error, file));
    }
    // Covers the store's construction and all its loads, so allocs_per_load is the cost of one
    // pass over the whole tree, not of one file.
    allocations += FrostlineBench::AllocationCount() - before;
    ++n;
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["allocs_per_load"] = static_cast<double>(allocations) / static_cast<double>(n);
}
BENCHMARK(BM_LoadWholeContentTree)->Unit(benchmark::kMicrosecond);

}  // namespace
