// The shine shader on the GL overlay: it unpacks what ShinyUI packs, so the band shows where the
// sweep stands and nowhere else.

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/effects/ShinyUI.h"
#include "support/OffscreenRenderFixture.h"

namespace {

using namespace Engine;
using Frostline::App::Effect::ShinyUI;

class ShinyUIRenderTest : public FrostlineTest::OffscreenRenderFixture {};

TEST_F(ShinyUIRenderTest, BandBrightensTheMiddleOfTheSweep) {
  MakeCamera({0, 0, -10});
  auto* canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto* go = GameObject::CreateWithTransform<RectTransform>("Shine");
  go->transform()->SetParent(canvas->transform(), false);
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  rt->anchorMin = Vector2(0.0f);
  rt->anchorMax = Vector2(1.0f);
  rt->sizeDelta = Vector2(0.0f);
  go->AddComponent<Image>()->color = Color(0.4f, 0.4f, 0.4f);
  auto* shiny = go->AddComponent<ShinyUI>();
  shiny->_Speed = 0.0f;  // hold the sweep halfway
  shiny->_Timer = 0.5f;
  shiny->_Width = 0.2f;
  shiny->_Softness = 0.5f;
  Frame();
  Frame();
  const Color middle = Pixel(kWidth / 2, kHeight / 2);
  const Color bottom = Pixel(kWidth / 2, 2);
  EXPECT_TRUE(FrostlineTest::Near(bottom, Color(0.4f, 0.4f, 0.4f), 0.05f));
  EXPECT_GT(middle.r, 0.8f);
}

}  // namespace
