// The developer menu's open list: 14 rows drawn every frame on the immediate overlay (panels and
// text laid out from the 640 x 1136 layout), with its heap allocations per frame. The budget is the
// overlay's share of a 16.7 ms frame: well under 0.3 ms.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Draw2D.h"
#include "game/shell/develop/DevelopSystem.h"

using namespace Engine;

namespace {

void BM_DevelopMenuOpenFrame(benchmark::State& state) {
  Frostline::Develop::DevelopSystem::Enabled = true;
  World world;
  GameObject* root = GameObject::Create("DevelopSystem");
  GameObject* list = GameObject::Create("UI");
  list->transform()->SetParent(root->transform(), false);
  list->SetActive(false);
  auto* menu = root->AddComponent<Frostline::Develop::DevelopSystem>();
  menu->_UI = Ref<GameObject>(*list);
  world.Frame(1.0 / 60.0);
  menu->Toggle();
  for (int i = 0; i < 5; ++i) {
    world.Frame(1.0 / 60.0);
    Draw2D::Get().Clear();
  }
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  size_t quads = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    quads = Draw2D::Get().indices().size() / 6;
    Draw2D::Get().Clear();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["quads"] = static_cast<double>(quads);
  menu->Toggle();
  Frostline::Develop::DevelopSystem::Enabled = false;
}
BENCHMARK(BM_DevelopMenuOpenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
