// Adapting the layout to the screen: the measures and each adjuster on a reference phone, a tall
// phone and a wide desktop window, and a resize that re-runs the adaptation without compounding.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/Resolution.h"
#include "game/core/ScreenUtility.h"
#include "game/core/adjuster/AnchorFooter.h"
#include "game/core/adjuster/AspectScaler.h"
#include "game/core/adjuster/CameraSize.h"
#include "game/core/adjuster/CanvasAspectSetter.h"
#include "game/core/adjuster/HeaderSetter.h"
#include "game/core/adjuster/SafeAreaSetter.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;
using namespace Frostline::Utility;
using namespace Frostline::Utility::Adjuster;

class ScreenAdaptationTest : public FrostlineTest::WorldFixture {
 protected:
  ScreenAdaptationTest() {
    UISystem::Install(world());
    Screen::SetDpi(480.0f);  // density 3
    ScreenUtility::Reset();
    ScreenUtility::SetSafeAreaMargins(std::nullopt, std::nullopt);
  }
  ~ScreenAdaptationTest() override {
    Screen::SetSize(640, 1136);
    Screen::SetDpi(0.0f);
    ScreenUtility::Reset();
    Resolution::Record();
  }

  void SetScreen(int w, int h) {
    Screen::SetSize(w, h);
    Resolution::Record();
  }

  // A letterboxed canvas like the game's, with one placed rect per adjuster.
  void Build() {
    canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
    canvas->SetActive(false);
    canvas->AddComponent<Canvas>();
    scaler = canvas->AddComponent<CanvasScaler>();
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Letterbox;
    scaler->matchWidthOrHeight = 1.0f;
    canvas->AddComponent<CanvasAspectSetter>();
    top = Rect("Top", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -50}, {100, 40});
    top->gameObject()->AddComponent<SafeAreaSetter>();
    bottom = Rect("Bottom", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 60}, {100, 40});
    bottom->gameObject()->AddComponent<SafeAreaSetter>();
    middle = Rect("Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    middle->gameObject()->AddComponent<SafeAreaSetter>();
    body = Rect("Body", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    body->gameObject()->AddComponent<SafeAreaSetter>()->_IsScaling = true;
    header = Rect("Header", {0, 1}, {1, 1}, {0, -60}, {0, 120});
    header->gameObject()->AddComponent<HeaderSetter>();
    footer = Rect("Footer", {0.5f, 0}, {0.5f, 0}, {0, 10}, {200, 60});
    footer->gameObject()->AddComponent<AnchorFooter>();
    scaled = Rect("Scaled", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    scaled->gameObject()->AddComponent<AspectScaler>();
    tallOnly = Rect("TallOnly", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    tallOnly->gameObject()->AddComponent<AspectScaler>()->_IsVerticallyLongOnly = true;
    camObject = GameObject::Create("Camera");
    camObject->SetActive(false);
    camera = camObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camObject->AddComponent<CameraSize>();
    canvas->SetActive(true);
    camObject->SetActive(true);
    Step(1);
  }

  RectTransform* Rect(const char* name, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size) {
    auto* go = GameObject::CreateWithTransform<RectTransform>(name);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }

  GameObject* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  RectTransform *top = nullptr, *bottom = nullptr, *middle = nullptr, *body = nullptr, *header = nullptr,
                *footer = nullptr, *scaled = nullptr, *tallOnly = nullptr;
  GameObject* camObject = nullptr;
  Camera* camera = nullptr;
};

TEST_F(ScreenAdaptationTest, MeasuresFollowTheScreen) {
  SetScreen(1080, 2340);
  EXPECT_TRUE(ScreenUtility::IsVerticallyLong());
  EXPECT_EQ(ScreenUtility::ScalingWidth(450), 759);
  EXPECT_EQ(ScreenUtility::ScalingWidth2(132), 78);
  EXPECT_FLOAT_EQ(ScreenUtility::SafeAreaMarginHeader(), 132.0f);
  EXPECT_FLOAT_EQ(ScreenUtility::SafeAreaMarginFooter(), 102.0f);
  EXPECT_EQ(ScreenUtility::GetNativeWidth(), 360);
  SetScreen(1080, 2160);  // exactly 0.5 is tall
  EXPECT_TRUE(ScreenUtility::IsVerticallyLong());
  SetScreen(1080, 1920);
  EXPECT_FALSE(ScreenUtility::IsVerticallyLong());
  EXPECT_NEAR(CameraSize::Multiplier(), 1.0016f, 1e-4f);
  // A tried-out notch replaces the density's margins.
  ScreenUtility::SetSafeAreaMargins(90.0f, 40.0f);
  EXPECT_FLOAT_EQ(ScreenUtility::SafeAreaMarginHeader(), 90.0f);
  EXPECT_FLOAT_EQ(ScreenUtility::SafeAreaMarginFooter(), 40.0f);
}

struct ShapeCase {
  int w, h;
  bool matchesWidth;
  float topY, bottomY, bodyHeight, bodyY, headerHeight, headerY, footerY, scale, tallOnlyScale, fov;
};

TEST_F(ScreenAdaptationTest, AdjustersAtThreeAspectRatios) {
  // Density 3: margins of 132 and 102 device pixels; on a 1080-wide screen 78 and 60 reference
  // pixels. Unadapted values: top -50, bottom 60, body 0 / 0, header 120 / -60, fov 50.
  const float tall = 0.5633803f / (1080.0f / 2340.0f);
  const ShapeCase cases[] = {
      // The reference phone: nothing moves; the footer is 3 x 250 points up.
      {640, 1136, false, -50, 60, 0, 0, 120, -60, 750, 1, 1, 50},
      // A tall phone: the canvas matches the width, controls leave the notch and the home bar,
      // the body shrinks to the safe area, the header grows down, the camera sees more.
      {1080, 2340, true, -128, 120, -138, -9, 198, -99, 3 * 250 * 640.0f / 1080 + 172, tall, tall, 50 * tall},
      // A wide desktop window: letterboxed, nothing moves; only the wide-scaling element grows.
      {1280, 800, false, -50, 60, 0, 0, 120, -60, 3 * 250 * 1136.0f / 800, 1.6f / 0.5633803f, 1, 50},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    SetScreen(c.w, c.h);
    Build();
    EXPECT_EQ(scaler->screenMatchMode == CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, c.matchesWidth);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.matchesWidth ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, c.topY);
    EXPECT_FLOAT_EQ(bottom->anchoredPosition.y, c.bottomY);
    EXPECT_FLOAT_EQ(middle->anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(body->sizeDelta.y, c.bodyHeight);
    EXPECT_FLOAT_EQ(body->anchoredPosition.y, c.bodyY);
    EXPECT_FLOAT_EQ(header->sizeDelta.y, c.headerHeight);
    EXPECT_FLOAT_EQ(header->anchoredPosition.y, c.headerY);
    EXPECT_NEAR(footer->anchoredPosition.y, c.footerY, 0.01f);
    EXPECT_NEAR(scaled->localScale().x, c.scale, 1e-4f);
    EXPECT_NEAR(tallOnly->localScale().y, c.tallOnlyScale, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f);
    Object::DestroyImmediate(canvas);
    Object::DestroyImmediate(camObject);
  }
}

TEST_F(ScreenAdaptationTest, ResizeReAdaptsWithoutCompoundingAndKeepsOtherChanges) {
  SetScreen(1080, 2340);
  Build();
  const float tallFov = camera->fieldOfView;
  // A presenter moves the top control meanwhile; the adaptation must not undo that.
  top->SetAnchoredPosition(top->anchoredPosition + Vector2(0, 10));
  Screen::SetSize(640, 1136);
  Step(1);
  EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::Letterbox);
  EXPECT_FLOAT_EQ(top->anchoredPosition.y, -40.0f);
  EXPECT_FLOAT_EQ(body->sizeDelta.y, 0.0f);
  EXPECT_FLOAT_EQ(header->sizeDelta.y, 120.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
  EXPECT_NEAR(footer->anchoredPosition.y, 750.0f, 0.01f);
  Screen::SetSize(1080, 2340);
  Step(1);
  EXPECT_FLOAT_EQ(top->anchoredPosition.y, -118.0f);
  EXPECT_FLOAT_EQ(header->sizeDelta.y, 198.0f);
  EXPECT_NEAR(camera->fieldOfView, tallFov, 1e-4f);
  // The old 2:3 screen keeps the footer where the asset placed it.
  Screen::SetSize(640, 960);
  Step(1);
  EXPECT_FLOAT_EQ(footer->anchoredPosition.y, 10.0f);
}

}  // namespace
