// The costume shop rendered off-screen at 640 x 1136 (Mesa's llvmpipe here): the time from the
// title's shop button to a fully drawn first page (slid in, every slot of the page pictured), and
// one frame while a finger swipes the pager.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "OffscreenHost.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/Top.h"
#include "game/shell/shop/PageItem.h"
#include "game/shell/shop/ScrollRectEx.h"
#include "game/shell/shop/Shop.h"
#include "game/shell/shop/SkinThumbnail.h"

using namespace Engine;
using Frostline::App::Game::Shop::PageItem;
using Frostline::App::Game::Shop::SkinThumbnail;

namespace {

// Both benchmarks open this environment, load scene 0, run ten frames, bring up the title and
// click the shop button through its onClick event. The first then times the frames until
// FirstPageDrawn holds, while the second waits for that moment off the clock and times frames with
// a pointer dragging the pager. Open has to succeed before a World is built and the host installed
// into it. Each benchmark declares its World after this object, so the world is destroyed before
// the host it was installed from.
struct ShopBenchWorld {
  Host host;
  std::filesystem::path data = std::filesystem::temp_directory_path() / "frostline-shop-bench";

  bool Open(benchmark::State& state) {
    ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
    Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
    // Files left by a run that was cut short would otherwise be found by this one, so the
    // directory is emptied before it becomes the data directory.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Application::SetDataDir(data.string());
    return FrostlineBench::OpenOffscreenHost(host, state);
  }
  ~ShopBenchWorld() { std::filesystem::remove_all(data); }
};

// Finish comes before Present so that drawing queued by this step is charged to this frame and not
// to a later one.
void Frame(World& world, Host& host) {
  world.Frame(1.0 / 60.0);
  world.GetSystem<RenderSystem>()->backend().Finish();
  host.Present();
}

// The stage at its title, with coins to spend.
Frostline::App::Presenter::Top* Title(World& world, Host& host) {
  Scenes::Loader().LoadScene("Stage");
  // The presenter is looked up only after half a simulated second, which gives the requested scene
  // time to load and start. The result can be null, and both callers check it.
  for (int i = 0; i < 30; ++i) Frame(world, host);
  return world.FindObjectOfType<Frostline::App::Presenter::Top>();
}

// Thumbnails on other pages, thumbnails outside a page and empty cells do not hold the result
// back. One filled cell of page 0 without its picture does, and so does a shop that is missing or
// still sliding.
bool FirstPageDrawn(World& world) {
  auto* shop = world.FindObjectOfType<Frostline::App::Scene::Shop>(true);
  if (!shop || shop->IsSliding()) return false;
  for (auto* s : world.FindObjectsOfType<SkinThumbnail>(true)) {
    auto* page = s->GetComponentInParent<PageItem>(true);
    if (page && page->Index == 0 && !s->IsEmptyCell() && !s->IsRendered()) return false;
  }
  return true;
}

void BM_ShopOpenToFirstPage(benchmark::State& state) {
  ShopBenchWorld env;
  if (!env.Open(state)) return;
  World world;
  env.host.Install(world);
  Scenes::Loader().LoadScene(0);
  for (int i = 0; i < 10; ++i) Frame(world, env.host);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* top = Title(world, env.host);
    // The stage is loaded again in every iteration, off the clock, so each click meets a newly
    // loaded title.
    if (!top || !top->_BtnShop) {
      state.SkipWithError("no title");
      return;
    }
    state.ResumeTiming();
    top->_BtnShop->onClick.Invoke();
    int n = 0;
    // The cap of 600 frames, ten simulated seconds, ends the wait when the page never completes.
    while (!FirstPageDrawn(world) && n < 600) {
      Frame(world, env.host);
      ++n;
    }
    frames = n;
  }
  FrostlineBench::CountRasteriserThreads(state);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ShopOpenToFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ShopSwipeFrame(benchmark::State& state) {
  ShopBenchWorld env;
  if (!env.Open(state)) return;
  World world;
  env.host.Install(world);
  Scenes::Loader().LoadScene(0);
  for (int i = 0; i < 10; ++i) Frame(world, env.host);
  auto* top = Title(world, env.host);
  if (!top || !top->_BtnShop) {
    state.SkipWithError("no title");
    return;
  }
  top->_BtnShop->onClick.Invoke();
  for (int i = 0; i < 600 && !FirstPageDrawn(world); ++i) Frame(world, env.host);
  auto* pager = world.FindObjectOfType<Frostline::App::Game::Shop::ScrollRectEx>(true);
  Vector3 c[4];
  // Corners 0 and 2 are taken as diagonally opposite, so their mean is the middle of the pager,
  // which the canvas then converts to screen coordinates.
  dynamic_cast<RectTransform*>(pager->transform())->GetWorldCorners(c);
  const Vector2 centre = pager->GetComponentInParent<Canvas>()->WorldToScreen((c[0] + c[2]) * 0.5f);
  // Back and forth across the pager, 40 frames each way, the finger always down.
  world.input().PushPointerDown(centre + Vector2(200, 0));
  Frame(world, env.host);
  int step = 0;
  for (auto _ : state) {
    // A triangle wave with a period of 80 steps, moving 10 pixels a frame: step 0 gives x = 200,
    // step 20 gives 0, step 40 gives -200, step 60 gives 0 again, and step 80 wraps to 200 without
    // a jump. The 160 iterations make two full swings.
    const float t = static_cast<float>(step % 80) / 40.0f;
    const float x = t <= 1.0f ? 200.0f - 400.0f * t : -200.0f + 400.0f * (t - 1.0f);
    world.input().PushPointerMove(centre + Vector2(x, 0));
    Frame(world, env.host);
    ++step;
  }
  world.input().PushPointerUp(centre);
  Frame(world, env.host);
  FrostlineBench::CountRasteriserThreads(state);
  state.counters["draws"] = world.GetSystem<RenderSystem>()->drawCalls();
}
BENCHMARK(BM_ShopSwipeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(160);

}  // namespace
