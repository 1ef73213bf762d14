// Rect layout against the screen: anchors, pivots, scaler factors and layout groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace Engine;
using FrostlineTest::UIFixture;

namespace {

class LayoutTest : public UIFixture {};

struct ScreenCase {
  int width, height;
  float match;
};

TEST_F(LayoutTest, CornerAnchoredRectKeepsItsMarginOnEveryScreen) {
  const ScreenCase cases[] = {
      {640, 1136, 0}, {1080, 1920, 0}, {1080, 2340, 0}, {1080, 2340, 1}, {1080, 1920, 0.5f}};
  GameObject* canvas = MakeCanvas();
  Image* corner = MakeImage("corner", canvas, {-20, -30}, {100, 50});
  RectTransform* rt = Rt(corner->gameObject());
  rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(1, 1);
  Image* stretch = MakeImage("stretch", canvas, {0, 0}, {-40, -60});
  Rt(stretch->gameObject())->anchorMin = Vector2(0, 0);
  Rt(stretch->gameObject())->anchorMax = Vector2(1, 1);

  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::SetSize(c.width, c.height);
    Step();
    const float scale = canvas->GetComponent<CanvasScaler>()->ScaleFor(Vector2(c.width, c.height));
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const Rect r = Drawn("corner");
    EXPECT_NEAR(r.x + r.width, w - 20 * scale, 0.01f);
    EXPECT_NEAR(r.y + r.height, h - 30 * scale, 0.01f);
    EXPECT_NEAR(r.width, 100 * scale, 0.01f);
    EXPECT_NEAR(r.height, 50 * scale, 0.01f);
    const Rect s = Drawn("stretch");
    EXPECT_NEAR(s.x, 20 * scale, 0.01f);
    EXPECT_NEAR(s.width, w - 40 * scale, 0.01f);
    EXPECT_NEAR(s.y, 30 * scale, 0.01f);
    EXPECT_NEAR(s.height, h - 60 * scale, 0.01f);
  }
}

TEST_F(LayoutTest, ScalerMatchesWidthHeightOrABlend) {
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.ScaleFor({640, 1136}), 1.0f);
  EXPECT_FLOAT_EQ(s.ScaleFor({1080, 2340}), 1080.0f / 640.0f);
  s.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(s.ScaleFor({1080, 2340}), 2340.0f / 1136.0f);
  s.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(s.ScaleFor({1280, 1136}), std::sqrt(2.0f), 1e-5f);
}

// A letterboxed canvas keeps the whole reference layout inside any window: the largest scale that
// fits, centred; a corner control and a bottom button stay on screen and answer the pointer there.
TEST_F(LayoutTest, LetterboxFitsTheWholeReferenceLayoutInAnyWindow) {
  GameObject* canvas = MakeCanvas();
  canvas->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Letterbox;
  Image* corner = MakeImage("corner", canvas, {-20, -30}, {100, 50});
  RectTransform* rt = Rt(corner->gameObject());
  rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(1, 1);
  Image* button = MakeImage("button", canvas, {0, 250}, {360, 116});
  Rt(button->gameObject())->anchorMin = Rt(button->gameObject())->anchorMax = Vector2(0.5f, 0.0f);
  for (Vector2 size : {Vector2(1920, 1080), Vector2(900, 700), Vector2(320, 400), Vector2(640, 1136),
                       Vector2(1080, 2340)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Step();
    const float scale = std::min(size.x / 640.0f, size.y / 1136.0f);
    const Rect box{(size.x - 640 * scale) / 2, (size.y - 1136 * scale) / 2, 640 * scale, 1136 * scale};
    const Rect c = Drawn("corner");
    EXPECT_NEAR(c.x + c.width, box.x + box.width - 20 * scale, 0.05f);
    EXPECT_NEAR(c.y + c.height, box.y + box.height - 30 * scale, 0.05f);
    EXPECT_NEAR(c.width, 100 * scale, 0.05f);
    const Rect b = Drawn("button");
    EXPECT_NEAR(b.y, box.y + (250 - 58) * scale, 0.05f);
    EXPECT_NEAR(b.x + b.width / 2, size.x / 2, 0.05f);
    EXPECT_EQ(HitAt({size.x / 2, box.y + 250 * scale}), button->gameObject());
  }
}

TEST_F(LayoutTest, OffsetsSizeAndDirectLocalPositionWrites) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("panel", canvas, {0, 0}, {200, 100});
  RectTransform* rt = Rt(panel);
  rt->pivot = Vector2(0, 0);
  rt->SetOffsetMin({-50, -40});
  rt->SetOffsetMax({150, 60});
  EXPECT_EQ(rt->sizeDelta, Vector2(200, 100));
  EXPECT_EQ(rt->anchoredPosition, Vector2(-50, -40));
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(rt->rect().width, 300);

  // A tween writing localPosition is adopted into anchoredPosition, relative to the anchors.
  Step();
  rt->SetLocalPosition(rt->localPosition() + Vector3(10, 5, 0));
  Step();
  EXPECT_EQ(rt->anchoredPosition, Vector2(-40, -35));
  // Reparenting without keeping the world pose keeps the anchored position.
  GameObject* other = MakeRect("other", canvas, {100, 100}, {50, 50});
  rt->SetParent(other->transform(), false);
  Step();
  EXPECT_EQ(rt->anchoredPosition, Vector2(-40, -35));
}

TEST_F(LayoutTest, HorizontalLayoutGroupPlacesChildrenWithPaddingAndSpacing) {
  GameObject* canvas = MakeCanvas();
  GameObject* row = MakeRect("row", canvas, {0, 0}, {600, 200});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->padding = RectOffset{10, 20, 5, 0};
  group->spacing = 15;
  MakeImage("a", row, {0, 0}, {100, 50});
  MakeImage("b", row, {999, 999}, {200, 80});
  MakeImage("hidden", row, {0, 0}, {300, 80})->gameObject()->SetActive(false);
  MakeImage("c", row, {0, 0}, {50, 50});
  Step();
  // The row's left edge sits at 320 - 300 = 20, its top at 568 + 100 = 668.
  EXPECT_FLOAT_EQ(Drawn("a").x, 30);
  EXPECT_FLOAT_EQ(Drawn("b").x, 30 + 100 + 15);
  EXPECT_FLOAT_EQ(Drawn("c").x, 30 + 100 + 15 + 200 + 15);
  EXPECT_FLOAT_EQ(Drawn("b").y + Drawn("b").height, 668 - 5);
  EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 20 + 100 + 200 + 50 + 2 * 15);
}

// Layout runs only when something changed: every kind of change still shows after one frame, and a
// frame without any leaves even a stray direct field write alone (no walk happened).
TEST_F(LayoutTest, EveryKindOfChangeIsLaidOutAndSteadyFramesSkipTheWalk) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("panel", canvas, {0, 0}, {200, 100});
  GameObject* corner = MakeRect("corner", panel, {0, 0}, {10, 10}, {1, 1});  // the panel's top right
  GameObject* row = MakeRect("row", canvas, {0, -300}, {600, 100});
  row->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
  GameObject* a = MakeImage("a", row, {0, 0}, {100, 50})->gameObject();
  GameObject* b = MakeImage("b", row, {0, 0}, {200, 50})->gameObject();
  GameObject* late = MakeRect("late", panel, {0, 0}, {10, 10}, {0, 0});
  late->SetActive(false);
  GameObject* edge = MakeRect("edge", canvas, {0, 0}, {10, 10}, {1, 1});  // the canvas's top right
  Step();
  auto at = [](GameObject* go) { return Vector2(go->transform()->localPosition()); };
  auto bx = [&] { return Rt(b)->anchoredPosition.x - 100.0f; };  // b's left edge in the row

  struct Change {
    const char* what;
    std::function<void()> change;
    std::function<bool()> laidOut;
  };
  const std::vector<Change> changes = {
      {"parent size setter", [&] { Rt(panel)->SetSizeDelta({400, 300}); },
       [&] { return at(corner) == Vector2(200, 150); }},
      {"direct localPosition write", [&] { panel->transform()->SetLocalPosition({30, 40, 0}); },
       [&] { return Rt(panel)->anchoredPosition == Vector2(30, 40); }},
      {"object activated after the parent changed", [&] { late->SetActive(true); },
       [&] { return at(late) == Vector2(-200, -150); }},
      {"sibling order in a row", [&] { b->transform()->SetAsFirstSibling(); }, [&] { return bx() == 0; }},
      {"row child deactivated", [&] { a->SetActive(false); }, [&] { return bx() == 0; }},
      {"row child reactivated", [&] { a->SetActive(true); }, [&] { return bx() == 0 && at(a).x > at(b).x; }},
      {"screen reshaped", [&] { Screen::SetSize(640, 640); }, [&] { return at(edge) == Vector2(320, 320); }},
      {"direct field write with notice",
       [&] {
         Rt(corner)->anchorMin = Rt(corner)->anchorMax = Vector2(0, 0);
         RectTransform::MarkLayoutChanged();
       },
       [&] { return at(corner) == Vector2(-200, -150); }},
  };
  for (const Change& c : changes) {
    Step();  // steady
    c.change();
    Step();
    EXPECT_TRUE(c.laidOut()) << c.what;
  }
  Step();
  Rt(corner)->anchorMin = Rt(corner)->anchorMax = Vector2(1, 1);  // no setter, no notice
  Step(3);
  EXPECT_EQ(at(corner), Vector2(-200, -150)) << "a steady frame walked the layout";
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(at(corner), Vector2(200, 150)) << "a forced update lays out regardless";

  // A rect outside any canvas (a label in the 3D world) is no layout's to move.
  GameObject* loose = GameObject::CreateWithTransform<RectTransform>("loose");
  Step();
  loose->transform()->SetLocalPosition({5, 6, 7});
  Step();
  EXPECT_EQ(loose->transform()->localPosition(), Vector3(5, 6, 7));
}

TEST_F(LayoutTest, DrawListFollowsCanvasOrderHierarchyAndGroupAlpha) {
  GameObject* top = MakeCanvas(5);
  GameObject* bottom = MakeCanvas(-1);
  MakeImage("top", top, {0, 0}, {10, 10});
  GameObject* parent = MakeImage("parent", bottom, {0, 0}, {10, 10})->gameObject();
  Image* child = MakeImage("child", parent, {0, 0}, {10, 10});
  child->color = Color(1, 1, 1, 0.8f);
  parent->AddComponent<CanvasGroup>()->alpha = 0.5f;
  child->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeImage("off", bottom, {0, 0}, {10, 10})->gameObject()->SetActive(false);
  auto* label = MakeRect("label", top, {0, 0}, {200, 40})->AddComponent<Text>();
  label->text = "HELLO";
  label->fontSize = 20;
  label->gameObject()->AddComponent<Outline>();
  Step();

  ASSERT_EQ(graphics.size(), 4u);
  EXPECT_EQ(graphics.Find("parent"), 0);
  EXPECT_EQ(graphics.Find("child"), 1);
  EXPECT_EQ(graphics.Find("top"), 2);
  EXPECT_EQ(graphics.Find("HELLO"), 3);
  EXPECT_FLOAT_EQ(graphics[1].color.a, 0.8f * 0.25f);
  EXPECT_TRUE(graphics[3].outline);
  EXPECT_FLOAT_EQ(label->preferredWidth(), 5 * 10.0f);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 20.0f);

  label->gameObject()->GetComponent<Outline>()->SetEnabled(false);
  top->GetComponent<Canvas>()->sortingOrder = -2;
  Step();
  EXPECT_EQ(graphics.Find("top"), 0);
  EXPECT_FALSE(graphics[static_cast<size_t>(graphics.Find("HELLO"))].outline);
}

TEST_F(LayoutTest, RawImageDrawsARunTimeTextureWithItsUvRect) {
  GameObject* canvas = MakeCanvas();
  auto* raw = MakeRect("raw", canvas, {0, 0}, {64, 64})->AddComponent<RawImage>();
  raw->textureHandle = 42;
  raw->uvRect = Rect{0.25f, 0, 0.5f, 1};
  Step();
  const int i = graphics.Find("#42");
  ASSERT_GE(i, 0);
  EXPECT_FLOAT_EQ(graphics[static_cast<size_t>(i)].uv.x, 0.25f);
  EXPECT_FLOAT_EQ(graphics[static_cast<size_t>(i)].uv.width, 0.5f);
}

TEST_F(LayoutTest, NativeSizeComesFromTheBackend) {
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage("Sprites/Heart", canvas, {0, 0}, {10, 10});
  graphics.SetTextureSize("Sprites/Heart", {64, 48});
  img->SetNativeSize();
  EXPECT_EQ(Rt(img->gameObject())->rect().width, 64);
  EXPECT_EQ(Rt(img->gameObject())->rect().height, 48);
}

}  // namespace

namespace {

// A sliced panel keeps its corners at their pixel size whatever the rect's size, and borders wider
// than the rect shrink in proportion instead of overlapping.
TEST_F(LayoutTest, SlicedImageKeepsItsBorders) {
  graphics.SetTextureSize("Panel", {64, 64});
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage("Panel", canvas, {0, 0}, {200, 100});
  img->type = Image::Type::Sliced;
  img->border = Vector4(16, 16, 16, 16);
  Step(1);
  ASSERT_EQ(graphics.size(), 9u);
  const Rect all = Drawn("Panel");  // the first quad: bottom-left corner
  EXPECT_NEAR(all.width, 16, 1e-3);
  EXPECT_NEAR(all.height, 16, 1e-3);
  EXPECT_NEAR(graphics[0].uv.width, 0.25f, 1e-6);
  const Rect middle = graphics[4].bounds();
  EXPECT_NEAR(middle.width, 200 - 32, 1e-3);
  EXPECT_NEAR(middle.height, 100 - 32, 1e-3);
  EXPECT_NEAR(graphics[4].uv.x, 0.25f, 1e-6);
  EXPECT_NEAR(graphics[4].uv.width, 0.5f, 1e-6);

  // 20 high with 16 + 16 of border: the bottom and top rows take 10 each, no middle row.
  Rt(img->gameObject())->sizeDelta = Vector2(200, 20);
  Step(1);
  ASSERT_EQ(graphics.size(), 6u);
  EXPECT_NEAR(graphics[0].bounds().height, 10, 1e-3);

  // Without a known sprite size it draws as one quad.
  img->sprite = "Unknown";
  Step(1);
  EXPECT_EQ(graphics.size(), 1u);
}

}  // namespace

namespace {

// Canvases remember which canvas is above them between hierarchy changes: moving a canvas under
// another, giving an ancestor a canvas or taking it away must show at once.
class CanvasRootTest : public FrostlineTest::UIFixture {};

TEST_F(CanvasRootTest, RootFollowsReparentingAndCanvasesAddedOrRemovedAbove) {
  Engine::GameObject* outer = MakeCanvas();
  Engine::GameObject* inner = MakeCanvas();
  auto* o = outer->GetComponent<Engine::Canvas>();
  auto* i = inner->GetComponent<Engine::Canvas>();
  EXPECT_TRUE(i->isRootCanvas());
  EXPECT_EQ(i->rootCanvas(), i);
  inner->transform()->SetParent(outer->transform(), false);
  EXPECT_FALSE(i->isRootCanvas());
  EXPECT_EQ(i->rootCanvas(), o);
  EXPECT_TRUE(o->isRootCanvas());
  // A holder between them with a canvas of its own: the topmost is still the outer one.
  Engine::GameObject* holder = MakeRect("Holder", outer, {0, 0}, {10, 10});
  inner->transform()->SetParent(holder->transform(), false);
  auto* middle = holder->AddComponent<Engine::Canvas>();
  EXPECT_EQ(i->rootCanvas(), o);
  EXPECT_FALSE(middle->isRootCanvas());
  Engine::Object::DestroyImmediate(o);  // the outer object stays, without its canvas
  EXPECT_EQ(i->rootCanvas(), middle);
  EXPECT_TRUE(middle->isRootCanvas());
  inner->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(i->isRootCanvas());
  EXPECT_EQ(i->rootCanvas(), i);
}

}  // namespace
