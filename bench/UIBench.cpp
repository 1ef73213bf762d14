// Laying out and drawing a 200-element screen each frame (into the recording backend), and the
// heap allocations of such a frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Draw2D.h"
#include "engine/render/UIRenderGraphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RecordingUIGraphics.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace Engine;

namespace {

RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
  auto* go = GameObject::CreateWithTransform<RectTransform>(name);
  go->transform()->SetParent(parent, false);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

// A shop-like screen: a header, a paged scroll view of 4 pages x 6 thumbnails (image, frame, label,
// price with outline, button), a footer of buttons; 200 UI elements in all.
int BuildScreen() {
  int elements = 0;
  auto* canvasGo = GameObject::CreateWithTransform<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>();
  canvasGo->AddComponent<CanvasGroup>();
  Transform* root = canvasGo->transform();
  auto* bg = Rect("Bg", root, {0, 0}, {640, 1136})->gameObject()->AddComponent<Image>();
  bg->color = Color(0.1f, 0.1f, 0.2f, 1);
  ++elements;
  for (int i = 0; i < 8; ++i, ++elements) {
    auto* t = Rect("Header", root, {-280.0f + 80.0f * i, 520}, {70, 40})->gameObject()->AddComponent<Text>();
    t->text = "Coin 12345";
    t->fontSize = 24;
  }
  RectTransform* view = Rect("View", root, {0, 0}, {640, 800});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  ++elements;
  RectTransform* content = Rect("Content", view, {0, 0}, {2560, 800});
  content->anchorMin = content->anchorMax = Vector2(0, 0.5f);
  content->pivot = Vector2(0, 0.5f);
  auto* layout = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 0;
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  for (int page = 0; page < 4; ++page) {
    RectTransform* p = Rect("Page", content, {0, 0}, {640, 800});
    for (int k = 0; k < 6; ++k) {
      const Vector2 at(-200.0f + 200.0f * (k % 3), 200.0f - 300.0f * static_cast<float>(k / 3));
      RectTransform* item = Rect("Item", p, at, {180, 260});
      item->gameObject()->AddComponent<Image>()->sprite = "UI/Frame";
      item->gameObject()->AddComponent<Button>();
      Rect("Thumb", item, {0, 30}, {150, 150})->gameObject()->AddComponent<Image>()->sprite = "UI/Thumb";
      auto* name = Rect("Name", item, {0, -70}, {170, 30})->gameObject()->AddComponent<Text>();
      name->text = "Costume name";
      auto* price = Rect("Price", item, {0, -105}, {170, 30})->gameObject()->AddComponent<Text>();
      price->text = "500";
      price->gameObject()->AddComponent<Outline>();
      Rect("Lock", item, {60, 100}, {30, 30})->gameObject()->AddComponent<Image>()->sprite = "UI/Lock";
      Rect("Badge", item, {-60, 100}, {30, 30})->gameObject()->AddComponent<Image>()->sprite = "UI/New";
      Rect("Shade", item, {0, 0}, {180, 260})->gameObject()->AddComponent<Image>()->color =
          Color(0, 0, 0, 0.3f);
      elements += 7;
    }
  }
  for (int i = 0; i < 22; ++i, ++elements) {
    RectTransform* b = Rect("Footer", root, {-264.0f + 24.0f * i, -500}, {22, 60});
    b->gameObject()->AddComponent<Image>();
  }
  return elements;
}

void BM_UIScreenFrame(benchmark::State& state) {
  World world;
  RecordingUIGraphics graphics;
  UISystem::Install(world).SetGraphics(&graphics);
  const int elements = BuildScreen();
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["elements"] = elements;
  state.counters["draws"] = static_cast<double>(graphics.size());
}
BENCHMARK(BM_UIScreenFrame)->Unit(benchmark::kMicrosecond);

// The same screen standing still with nothing to draw (a headless frame): layout is change-driven,
// so such a frame does no layout walk at all.
void BM_UIStillScreenHeadless(benchmark::State& state) {
  World world;
  UISystem::Install(world);
  BuildScreen();
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_UIStillScreenHeadless)->Unit(benchmark::kMicrosecond);

// Layout and draw only, with every rect marked moved (as while a page scrolls).
void BM_UILayoutAndDraw(benchmark::State& state) {
  World world;
  RecordingUIGraphics graphics;
  UISystem& ui = UISystem::Install(world);
  ui.SetGraphics(&graphics);
  BuildScreen();
  auto* scroll = world.FindObjectOfType<ScrollRect>();
  world.Frame(1.0 / 60.0);
  float x = 0;
  for (auto _ : state) {
    x = x < -1900 ? 0 : x - 7;
    scroll->content->SetAnchoredPosition({x, 0});
    ui.OnRender();
    benchmark::DoNotOptimize(graphics.size());
  }
}
BENCHMARK(BM_UILayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The same frame drawn through the renderer's backend: quads and FreeType glyph runs built into a
// Draw2D list (not presented, so no GPU cost), as a windowed frame does before the overlay pass.
void BM_UIScreenFrameRendererBackend(benchmark::State& state) {
  World world;
  Draw2D list;
  UIRenderGraphics graphics(list);
  UISystem::Install(world).SetGraphics(&graphics);
  BuildScreen();
  Log::SetEnabled(false);  // the screen's sprite keys have no files
  for (int i = 0; i < 5; ++i) {
    world.Frame(1.0 / 60.0);
    list.Clear();
  }
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    vertices = list.vertices().size();
    list.Clear();
    ++frames;
  }
  Log::SetEnabled(true);
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_UIScreenFrameRendererBackend)->Unit(benchmark::kMicrosecond);

// Hit testing a point over the screen (a press).
void BM_UIRaycast(benchmark::State& state) {
  World world;
  UISystem& ui = UISystem::Install(world);
  BuildScreen();
  world.Frame(1.0 / 60.0);
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({330, 600}).graphic);
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
