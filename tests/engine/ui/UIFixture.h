#pragma once
// A headless world with the UI installed, a recording backend and helpers to build rect trees.

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecordingUIGraphics.h"
#include "engine/ui/UISystem.h"
#include "support/WorldFixture.h"

namespace FrostlineTest {

class UIFixture : public WorldFixture {
 protected:
  UIFixture() {
    Engine::Screen::SetSize(640, 1136);
    Engine::UISystem::Install(world()).SetGraphics(&graphics);
  }
  ~UIFixture() override { Engine::Screen::SetSize(640, 1136); }

  Engine::GameObject* MakeCanvas(int sortingOrder = 0, float match = 0.0f) {
    auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Canvas");
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = match;
    return go;
  }
  static Engine::RectTransform* Rt(Engine::GameObject* go) {
    return dynamic_cast<Engine::RectTransform*>(go->transform());
  }
  // A rect under `parent` with point anchors at `anchor`, centred pivot.
  Engine::GameObject* MakeRect(const char* name, Engine::GameObject* parent, Engine::Vector2 pos,
                               Engine::Vector2 size, Engine::Vector2 anchor = {0.5f, 0.5f}) {
    auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = Rt(go);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  Engine::Image* MakeImage(const char* name, Engine::GameObject* parent, Engine::Vector2 pos,
                           Engine::Vector2 size) {
    auto* img = MakeRect(name, parent, pos, size)->AddComponent<Engine::Image>();
    img->sprite = std::string(name);  // (a move: GCC 12 warns falsely on assign(const char*))
    return img;
  }
  // Screen bounds of the quad drawn for `key` in the last frame.
  Engine::Rect Drawn(std::string_view key) {
    const int i = graphics.Find(key);
    EXPECT_GE(i, 0) << key;
    return i < 0 ? Engine::Rect{} : graphics[static_cast<size_t>(i)].bounds();
  }
  Engine::GameObject* HitAt(Engine::Vector2 p) {
    auto* ui = world().GetSystem<Engine::UISystem>();
    ui->UpdateLayout();
    return ui->Raycast(p).gameObject();
  }

  Engine::RecordingUIGraphics graphics;
};

}  // namespace FrostlineTest
