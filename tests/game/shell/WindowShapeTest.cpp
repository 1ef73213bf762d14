// The shipped stage scene in windows of any shape: each of its interface canvases lays out the
// whole 640 x 1136 reference layout (on a tall phone's screen, the full width and a taller height)
// and stands wholly inside the window, landscape or square as in portrait, so no button of any
// screen can be out of reach.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameController.h"
#include "game/core/ScreenUtility.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/ads/mediation/AdMediation.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;

class WindowShapeTest : public GameFixture {
 protected:
  WindowShapeTest() { Engine::UISystem::Install(world()); }
  ~WindowShapeTest() override {
    Engine::Screen::SetSize(640, 1136);
    Frostline::App::Manager::GameController::GameMode = GameMode::Undefined;
  }
};

TEST_F(WindowShapeTest, EveryCanvasHoldsTheWholeReferenceLayoutInsideTheWindow) {
  auto* save = Frostline::Instance::save();
  save->Game().PlayingMode = GameMode::Default;
  ASSERT_TRUE(save->Save());
  for (Engine::Vector2 size : {Engine::Vector2(1920, 1080), Engine::Vector2(900, 700), Engine::Vector2(320, 400),
                               Engine::Vector2(640, 1136), Engine::Vector2(1080, 2340)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
    Engine::Canvas::ForceUpdateCanvases();
    int checked = 0;
    for (Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
      if (!canvas->isRootCanvas() || !canvas->GetComponent<Engine::CanvasScaler>()) continue;
      SCOPED_TRACE(canvas->gameObject()->name());
      ++checked;
      const Engine::RectTransform* rt = canvas->rectTransform();
      // A tall phone's screen matches the width and runs the full height; other shapes letterbox.
      const bool tall = size.x / size.y <= 0.5f;
      EXPECT_NEAR(rt->rect().width, 640.0f, 0.5f);
      EXPECT_NEAR(rt->rect().height, tall ? 640.0f * size.y / size.x : 1136.0f, 0.5f);
      Engine::Vector3 corners[4];
      rt->GetWorldCorners(corners);
      for (const Engine::Vector3& c : corners) {
        const Engine::Vector2 p = canvas->WorldToScreen(c);
        EXPECT_GE(p.x, -0.5f);
        EXPECT_GE(p.y, -0.5f);
        EXPECT_LE(p.x, size.x + 0.5f);
        EXPECT_LE(p.y, size.y + 0.5f);
      }
    }
    EXPECT_GE(checked, 3) << "the game, screen and coin canvases";
  }
}

// The shade behind the in-level display spans a wide window, not only the layout's column, where
// it showed as a lighter box at the top.
TEST_F(WindowShapeTest, TheTopShadeSpansAWideWindow) {
  auto* save = Frostline::Instance::save();
  save->Game().PlayingMode = GameMode::Default;
  ASSERT_TRUE(save->Save());
  Engine::Screen::SetSize(1280, 800);
  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  Step(3);
  Engine::Canvas::ForceUpdateCanvases();
  Engine::GameObject* shade = Engine::GameObject::Find("TopShade");
  ASSERT_TRUE(shade);
  const auto* rt = dynamic_cast<Engine::RectTransform*>(shade->transform());
  const auto* canvas = shade->GetComponentInParent<Engine::Canvas>();
  ASSERT_TRUE(rt && canvas);
  Engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_LE(canvas->WorldToScreen(corners[0]).x, 0.0f);
  EXPECT_GE(canvas->WorldToScreen(corners[2]).x, 1280.0f);
}

// The house ads' cards stand inside the window whatever its shape: their dims reach far past the
// layout, and a card placed from a dim's edge was drawn off the screen.
TEST_F(WindowShapeTest, TheHouseAdCardsStandInsideTheWindow) {
  auto* save = Frostline::Instance::save();
  save->Game().PlayingMode = GameMode::Default;
  ASSERT_TRUE(save->Save());
  for (Engine::Vector2 size : {Engine::Vector2(640, 1136), Engine::Vector2(1280, 800), Engine::Vector2(1080, 2340)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Engine::GameObject* holder = Engine::GameObject::Find("BannerBg");
    ASSERT_TRUE(holder);
    auto tpl = Engine::Assets::Load<Engine::Prefab>("Assets/Prefabs/UI/Ads/HouseAds.prefab", holder);
    ASSERT_TRUE(tpl);
    Engine::GameObject* ads = Engine::Instantiate(*tpl);
    Step(2);
    for (const char* card : {"Interstitial", "Video"}) {
      SCOPED_TRACE(card);
      Engine::Transform* shown = ads->transform()->Find(card);
      ASSERT_TRUE(shown);
      shown->gameObject()->SetActive(true);
      Engine::Canvas::ForceUpdateCanvases();
      const auto* rt = dynamic_cast<Engine::RectTransform*>(shown->Find("Card"));
      ASSERT_TRUE(rt);
      const auto* canvas = ads->GetComponent<Engine::Canvas>();
      Engine::Vector3 corners[4];
      rt->GetWorldCorners(corners);
      for (const Engine::Vector3& c : corners) {
        const Engine::Vector2 p = canvas->WorldToScreen(c);
        EXPECT_GE(p.x, -0.5f);
        EXPECT_GE(p.y, -0.5f);
        EXPECT_LE(p.x, size.x + 0.5f);
        EXPECT_LE(p.y, size.y + 0.5f);
      }
    }
  }
}

// The tinted strip behind the banner is the house banner's height on any screen density: taller, it
// showed as a grey band above the banner on dense screens.
TEST_F(WindowShapeTest, TheStripBehindTheBannerIsHiddenByTheBanner) {
  auto* save = Frostline::Instance::save();
  save->Game().PlayingMode = GameMode::Default;
  ASSERT_TRUE(save->Save());
  const float dpi = Engine::Screen::dpi();
  for (float density : {1.0f, 2.0f, 3.0f}) {
    SCOPED_TRACE(density);
    Engine::Screen::SetDpi(160.0f * density);
    Frostline::Utility::ScreenUtility::Reset();
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Engine::GameObject* strip = Engine::GameObject::Find("BannerBg");
    ASSERT_TRUE(strip);
    auto tpl = Engine::Assets::Load<Engine::Prefab>("Assets/Prefabs/UI/Ads/HouseAds.prefab", strip);
    ASSERT_TRUE(tpl);
    Engine::GameObject* ads = Engine::Instantiate(*tpl);
    Step(2);
    Engine::Canvas::ForceUpdateCanvases();
    Engine::Transform* banner = ads->transform()->Find("Banner");
    ASSERT_TRUE(banner);
    const auto top = [](Engine::Transform* t) {
      const auto* rt = dynamic_cast<Engine::RectTransform*>(t);
      return rt->anchoredPosition.y + rt->rect().height * (1.0f - rt->pivot.y);
    };
    EXPECT_LE(top(strip->transform()), top(banner) + 0.5f);
  }
  Engine::Screen::SetDpi(dpi);
  Frostline::Utility::ScreenUtility::Reset();

  // With the ads switched off there is no banner to back.
  Frostline::Ad::Mediation::AdMediation::PlayerAdsOff = true;
  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  Step(2);
  Frostline::Ad::Mediation::AdMediation::PlayerAdsOff = false;
  EXPECT_EQ(Engine::GameObject::Find("BannerBg"), nullptr);
}

}  // namespace
}  // namespace FrostlineTest
