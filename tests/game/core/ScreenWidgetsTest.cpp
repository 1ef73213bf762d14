// The small interface pieces of the screen utilities: the two-colour gradient a graphic's corners
// take, and the on/off switch button.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecordingUIGraphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/SwitchUI.h"
#include "game/core/UIGradation.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;
using Frostline::Utility::SwitchUI;
using Frostline::Utility::UIGradation;

class ScreenWidgetsTest : public FrostlineTest::WorldFixture {
 protected:
  ScreenWidgetsTest() { UISystem::Install(world()).SetGraphics(&graphics); }

  GameObject* Widget(Vector2 size, Vector2 pivot) {
    if (!canvas) {
      canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
      canvas->AddComponent<Canvas>();
    }
    auto* go = GameObject::CreateWithTransform<RectTransform>("Widget");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->sizeDelta = size;
    rt->pivot = pivot;
    return go;
  }

  RecordingUIGraphics graphics;
  GameObject* canvas = nullptr;
};

TEST_F(ScreenWidgetsTest, GradientRunsFromThePivotLineToOneUnitAbove) {
  const Color top(1.0f, 0.2f, 0.2f, 1.0f), bottom(0.2f, 0.2f, 1.0f, 1.0f);
  struct Case {
    Vector2 size, pivot;
    Color expectTop, expectBottom;
  };
  // Centred: the top corners stand 20 units above the pivot, the bottom ones 20 below. Pivot at
  // the top: every corner is at or below it. A half-unit-high rect pivoted at the bottom blends.
  const Case cases[] = {
      {{100, 40}, {0.5f, 0.5f}, top, bottom},
      {{100, 40}, {0.5f, 1.0f}, bottom, bottom},
      {{100, 0.5f}, {0.5f, 0.0f}, Color(0.6f, 0.2f, 0.6f, 1.0f), bottom},
  };
  for (const Case& c : cases) {
    GameObject* go = Widget(c.size, c.pivot);
    go->AddComponent<Image>()->color = Color(0.5f, 1.0f, 1.0f, 1.0f);
    auto* gradient = go->AddComponent<UIGradation>();
    gradient->_Color1 = top;
    gradient->_Color2 = bottom;
    Step(1);
    ASSERT_EQ(graphics.size(), 1u);
    const auto& quad = graphics[0];
    // Corners: bottom left, top left, top right, bottom right; the image's colour stays the base.
    EXPECT_NEAR(quad.cornerTint[1].r, c.expectTop.r, 1e-3f);
    EXPECT_NEAR(quad.cornerTint[2].b, c.expectTop.b, 1e-3f);
    EXPECT_NEAR(quad.cornerTint[0].r, c.expectBottom.r, 1e-3f);
    EXPECT_NEAR(quad.cornerTint[3].b, c.expectBottom.b, 1e-3f);
    EXPECT_NEAR(quad.color.r, 0.5f, 1e-3f);
    // Switched off, the graphic draws plain.
    gradient->SetEnabled(false);
    Step(1);
    EXPECT_NEAR(graphics[0].cornerTint[1].g, 1.0f, 1e-3f);
    Object::DestroyImmediate(go);
  }
}

TEST_F(ScreenWidgetsTest, SwitchFlipsOnEachClickAndShowsItsSprite) {
  GameObject* go = Widget({80, 80}, {0.5f, 0.5f});
  auto* image = go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  go->SetActive(false);
  auto* sw = go->AddComponent<SwitchUI>();
  sw->_Btn = Ref<Button>(*button);
  sw->_SpriteOn = "On.png";
  sw->_SpriteOff = "Off.png";
  go->SetActive(true);
  std::vector<bool> seen;
  sw->OnStream().Subscribe([&](bool on) { seen.push_back(on); }).AddTo(*sw);
  Step(1);
  EXPECT_EQ(seen, std::vector<bool>{false});
  button->onClick.Invoke();
  EXPECT_TRUE(sw->IsOn());
  EXPECT_EQ(image->sprite, "On.png");
  button->onClick.Invoke();  // within the click interval: dropped
  EXPECT_TRUE(sw->IsOn());
  StepSeconds(0.2);
  button->onClick.Invoke();
  EXPECT_FALSE(sw->IsOn());
  EXPECT_EQ(image->sprite, "Off.png");
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
