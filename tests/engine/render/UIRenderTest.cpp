// Canvases drawn by the GL backend through UIRenderGraphics, checked at chosen pixels, and text
// measured by the real fonts.

#include "engine/platform/StandardSystems.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIRenderGraphics.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/OffscreenRenderFixture.h"
#include "support/WorldFixture.h"

using namespace Engine;
using FrostlineTest::Near;

namespace {

RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

GameObject* MakeCanvasObject() {
  auto* go = GameObject::CreateWithTransform<RectTransform>("Canvas");
  go->AddComponent<Canvas>();
  return go;
}

// A rect under `parent` with its bottom-left corner at `pos` (pixels from the parent's bottom left).
GameObject* MakeRect(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
  auto* go = GameObject::CreateWithTransform<RectTransform>(name);
  go->transform()->SetParent(parent->transform(), false);
  RectTransform* rt = Rt(go);
  rt->anchorMin = rt->anchorMax = Vector2(0.0f);
  rt->pivot = Vector2(0.0f);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

Image* MakeImage(GameObject* parent, Vector2 pos, Vector2 size, Color color) {
  auto* img = MakeRect("Image", parent, pos, size)->AddComponent<Image>();
  img->color = color;
  return img;
}

class UIRenderTest : public FrostlineTest::OffscreenRenderFixture {};

TEST_F(UIRenderTest, ImagesButtonsAndTextReachTheScreenInCanvasOrder) {
  GameObject* canvas = MakeCanvasObject();
  MakeImage(canvas, {0, 0}, {48, 48}, Color(1, 0, 0));
  // A later sibling draws over an earlier one.
  MakeImage(canvas, {24, 0}, {24, 24}, Color(0, 0, 1));
  Image* buttonImage = MakeImage(canvas, {48, 48}, {48, 48}, Color(0, 1, 0));
  auto* button = buttonImage->gameObject()->AddComponent<Button>();
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
  auto* text = MakeRect("Text", canvas, {0, 48}, {48, 48})->AddComponent<Text>();
  text->text = "\xE2\x96\x88";  // a full block: solid where its glyph is
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(1, 1, 0);
  Frame();
  EXPECT_TRUE(Near(Pixel(8, 8), Color(1, 0, 0)));
  EXPECT_TRUE(Near(Pixel(36, 8), Color(0, 0, 1)));
  EXPECT_TRUE(Near(Pixel(36, 36), Color(1, 0, 0)));
  EXPECT_TRUE(Near(Pixel(72, 72), Color(0, 1, 0)));
  EXPECT_TRUE(Near(Pixel(24, 72), Color(1, 1, 0)));
  EXPECT_TRUE(Near(Pixel(2, 94), Color::Black()));  // the text box's corner stays clear

  // Holding the button tints its image with the pressed colour.
  world().input().PushPointerDown({72, 72});
  Frame();
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(Near(Pixel(72, 72), Color(0, 0.5f, 0)));
  world().input().PushPointerUp({72, 72});
  Frame();
  EXPECT_TRUE(Near(Pixel(72, 72), Color(0, 1, 0)));
}

TEST_F(UIRenderTest, GroupAlphaMasksOutlinesAndRenderTextures) {
  GameObject* canvas = MakeCanvasObject();
  // Half alpha over the black clear.
  GameObject* faded = MakeRect("Faded", canvas, {0, 0}, {48, 48});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeImage(faded, {0, 0}, {48, 48}, Color::White());
  // A mask cuts its child to its own rect.
  GameObject* mask = MakeRect("Mask", canvas, {48, 0}, {24, 48});
  mask->AddComponent<RectMask2D>();
  MakeImage(mask, {0, 0}, {48, 48}, Color(0, 1, 1));
  // A render texture shown through a raw image, with the right half of its UVs.
  MakeCamera({0, 0, -10})->depth = -1;  // clears the screen
  auto rt = std::make_shared<RenderTexture>(16, 16);
  Camera* cam = MakeCamera({0, 0, -10}, Color(1, 0, 1));
  cam->targetTexture = rt;
  auto* raw = MakeRect("Raw", canvas, {0, 48}, {48, 48})->AddComponent<RawImage>();
  raw->textureHandle = UIRenderGraphics::Handle(rt.get());
  raw->uvRect = {0.5f, 0, 0.5f, 1};
  // An outline: dark copies around a light glyph.
  auto* text = MakeRect("Text", canvas, {48, 48}, {48, 48})->AddComponent<Text>();
  text->text = "\xE2\x96\x88";
  text->fontSize = 24;
  text->alignment = TextAnchor::MiddleCenter;
  auto* outline = text->gameObject()->AddComponent<Outline>();
  outline->effectColor = Color(1, 0, 0, 1);
  outline->effectDistance = {4, -4};
  Frame();
  EXPECT_TRUE(Near(Pixel(24, 24), Color(0.5f, 0.5f, 0.5f)));
  EXPECT_TRUE(Near(Pixel(60, 24), Color(0, 1, 1)));
  EXPECT_TRUE(Near(Pixel(84, 24), Color::Black()));  // outside the mask
  EXPECT_TRUE(Near(Pixel(24, 72), Color(1, 0, 1)));
  EXPECT_TRUE(Near(Pixel(72, 72), Color::White()));
  // Find an outline pixel: red somewhere around the glyph, inside the text's box.
  bool sawOutline = false;
  for (int x = 48; x < 96 && !sawOutline; ++x)
    for (int y = 48; y < 96 && !sawOutline; ++y) sawOutline = Near(Pixel(x, y), Color(1, 0, 0));
  EXPECT_TRUE(sawOutline);
}

TEST_F(UIRenderTest, CameraCanvasCoversTheCameraViewport) {
  MakeCamera({0, 0, -10})->depth = -1;  // clears the whole screen
  Camera* cam = MakeCamera({0, 0, -10});
  cam->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  GameObject* canvasGo = MakeCanvasObject();
  auto* canvas = canvasGo->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 5;
  auto* img = MakeRect("Fill", canvasGo, {0, 0}, {0, 0});
  RectTransform* r = Rt(img);
  r->anchorMin = Vector2(0.0f);
  r->anchorMax = Vector2(1.0f);
  img->AddComponent<Image>()->color = Color(0, 1, 0);
  Frame();
  EXPECT_TRUE(canvas->usesCamera());
  EXPECT_TRUE(Near(Pixel(72, 48), Color(0, 1, 0)));
  EXPECT_TRUE(Near(Pixel(50, 2), Color(0, 1, 0)));
  EXPECT_TRUE(Near(Pixel(24, 48), Color::Black()));
  // Hits go through the same camera: the right half is over the canvas, the left half is not.
  auto* ui = world().GetSystem<UISystem>();
  EXPECT_EQ(ui->Raycast({72, 48}).gameObject(), img);
  EXPECT_EQ(ui->Raycast({24, 48}).gameObject(), nullptr);
}

// Measurement needs fonts only, not a GL context.
class UITextMeasureTest : public FrostlineTest::WorldFixture {
 protected:
  UITextMeasureTest() { InstallStandardSystems(world()); }
  Text* MakeText(const char* s, float size) {
    GameObject* canvas = MakeCanvasObject();
    auto* t = MakeRect("Text", canvas, {0, 0}, {100, 100})->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    return t;
  }
};

TEST_F(UITextMeasureTest, PreferredSizeComesFromTheFontNotMonospace) {
  ASSERT_NE(UISystem::GraphicsOf(nullptr), nullptr);
  Text* narrow = MakeText("iiii", 32);
  Text* wide = MakeText("WWWW", 32);
  // Proportional glyphs: the same count of code points differs in width.
  EXPECT_GT(wide->preferredWidth(), narrow->preferredWidth() * 2.0f);
  TextSettings st;
  st.size = 32;
  EXPECT_FLOAT_EQ(wide->preferredWidth(), TextLayout::Measure(st, "WWWW").x);
  EXPECT_FLOAT_EQ(wide->preferredHeight(), TextLayout::Measure(st, "WWWW").y);

  struct Case {
    const char* text;
    float size;
  };
  // Longer, taller (more lines, larger size) and Chinese strings all measure as more.
  const Case growing[] = {{"Go", 32}, {"Go on", 32}, {"Go on\nand on", 32}, {"Go on\nand on", 48}};
  Vector2 last(0.0f);
  for (const Case& c : growing) {
    const Vector2 s = MakeText(c.text, c.size)->preferredSize();
    EXPECT_GE(s.x, last.x) << c.text;
    EXPECT_GE(s.y, last.y) << c.text;
    EXPECT_TRUE(s.x > last.x || s.y > last.y) << c.text;
    last = s;
  }
  const Vector2 cjk = MakeText("\xE6\xBA\x9C\xE5\x86\xB0", 32)->preferredSize();  // two Han characters
  EXPECT_NEAR(cjk.x, 64.0f, 8.0f);
  EXPECT_GT(cjk.y, 0.0f);
  // A fractional size scales the whole-pixel measure.
  EXPECT_NEAR(MakeText("WWWW", 16.5f)->preferredWidth(), MakeText("WWWW", 16)->preferredWidth() * 16.5f / 16,
              0.01f);
  EXPECT_EQ(MakeText("", 32)->preferredSize(), Vector2(0.0f));
}

TEST_F(UITextMeasureTest, NullRendererDrawsNothingAndMissingKeysFallBack) {
  auto* rs = world().GetSystem<RenderSystem>();
  ASSERT_TRUE(rs->isNull());
  UIRenderGraphics& g = rs->uiGraphics();
  EXPECT_EQ(g.ResolveFont("No/Such/Font.ttf"), g.ResolveFont(""));
  EXPECT_EQ(g.ResolveTexture(UITexture{"Textures/NoSuchTexture", 0}), nullptr);
  EXPECT_EQ(g.TextureSize(UITexture{"Textures/NoSuchTexture", 0}), Vector2(0.0f));
  GameObject* canvas = MakeCanvasObject();
  MakeImage(canvas, {0, 0}, {10, 10}, Color::White());
  MakeText("Hello", 20);
  world().GetSystem<UISystem>()->UpdateLayout();
  ASSERT_FALSE(world().GetSystem<UISystem>()->canvases().empty());
  world().GetSystem<UISystem>()->Draw(g);
  EXPECT_TRUE(rs->overlay().empty());

  // A drawing backend puts the quad's corners and clip into its list.
  Draw2D list;
  UIRenderGraphics drawing(list);
  UIQuad q;
  q.corners[0] = {10, 20};
  q.corners[1] = {10, 60};
  q.corners[2] = {30, 60};
  q.corners[3] = {30, 20};
  q.color = Color(1, 0, 0, 1);
  q.clipped = true;
  q.clip = {0, 0, 20, 100};
  drawing.DrawQuad(q);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].clip.width, 20.0f);
  EXPECT_EQ(list.vertices()[0].position, Vector2(10, 20));
  EXPECT_EQ(list.vertices()[2].position, Vector2(30, 60));
  q.clip = {0, 0, 0, 0};  // clipped away entirely
  drawing.DrawQuad(q);
  EXPECT_EQ(list.vertices().size(), 4u);
}

}  // namespace
