#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/core/effects/Shiny.h"
#include "game/core/effects/ShinyUI.h"
#include "support/WorldFixture.h"
#include "../../engine/ui/UIFixture.h"

namespace {

using namespace Engine;
using Frostline::App::Effect::Shiny;
using Frostline::App::Effect::ShinyUI;

// What the shader does with the packed floats.
Vector4 Unpack4(float p) {
  return Vector4(std::fmod(p, 64.0f), std::fmod(std::floor(p / 64.0f), 64.0f),
                 std::fmod(std::floor(p / 4096.0f), 64.0f), std::floor(p / 262144.0f)) /
         63.0f;
}
Vector2 Unpack2(float p) { return Vector2(std::fmod(p, 4096.0f), std::floor(p / 4096.0f)) / 4095.0f; }

TEST(PackToFloat, FourAndTwoValueForms) {
  EXPECT_EQ(Shiny::PackToFloat(1, 1, 1, 1), float((1 << 24) - 1));
  EXPECT_EQ(Shiny::PackToFloat(0, 0, 0, 0.5f), 31.0f * 262144.0f);
  EXPECT_EQ(Shiny::PackToFloat(1, 1), float((1 << 24) - 1));
  EXPECT_EQ(Shiny::PackToFloat(0.5f, 0), 2047.0f);

  // Every field comes back within one step of its 6-bit (or 12-bit) grid.
  const Vector4 u = Unpack4(Shiny::PackToFloat(0.25f, 0.5f, 0.75f, 0.1f));
  EXPECT_NEAR(u.x, 0.25f, 1 / 63.0f);
  EXPECT_NEAR(u.y, 0.5f, 1 / 63.0f);
  EXPECT_NEAR(u.z, 0.75f, 1 / 63.0f);
  EXPECT_NEAR(u.w, 0.1f, 1 / 63.0f);
  const Vector2 v = Unpack2(Shiny::PackToFloat(0.3f, 0.9f));
  EXPECT_NEAR(v.x, 0.3f, 1 / 4095.0f);
  EXPECT_NEAR(v.y, 0.9f, 1 / 4095.0f);
}

class ShinyTest : public FrostlineTest::WorldFixture {};

TEST_F(ShinyTest, SweepsForASecondThenPausesForTheInterval) {
  GameObject* go = GameObject::Create("Shine");
  go->AddComponent<MeshRenderer>();
  auto* shiny = go->AddComponent<Shiny>();
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(100, 100);
  sprite->rect = {0, 0, 100, 100};
  sprite->pivot = {0, 0};  // corners at (0,0) .. (1,1)
  shiny->SetMainTex(sprite);
  shiny->_Interval = 1.0f;
  shiny->_Rotation = 0.0f;
  shiny->_Width = 0.5f;

  Step(1);  // Start builds the mesh; the first Update packs
  const Mesh* mesh = shiny->mesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertices.size(), 4u);
  ASSERT_EQ(mesh->uv2.size(), 4u);
  // Unrotated, the band position is the vertex height: bottom corners 0, top corners 1.
  EXPECT_NEAR(Unpack4(mesh->uv2[0].x).x, 0.0f, 1e-6f);
  EXPECT_NEAR(Unpack4(mesh->uv2[1].x).x, 1.0f, 1e-6f);
  EXPECT_NEAR(Unpack4(mesh->uv2[0].x).z, 0.5f, 1 / 63.0f) << "width travels along";

  StepSeconds(0.5);
  EXPECT_NEAR(Unpack2(mesh->uv2[0].y).x, 0.5f, 0.03f);
  StepSeconds(0.75);  // 1.25 s: pausing, the sweep holds at its end
  EXPECT_NEAR(Unpack2(mesh->uv2[0].y).x, 1.0f, 1e-6f);
  StepSeconds(1.0);  // 2.25 s: the next sweep has begun
  EXPECT_NEAR(Unpack2(mesh->uv2[0].y).x, 0.25f, 0.03f);

  // Turned a quarter, the band runs across x instead (left 1, right 0).
  EXPECT_NEAR(Shiny::BandPosition({1, 0.3f}, 90), 1.0f, 1e-5f);
  EXPECT_NEAR(Shiny::BandPosition({0, 0.3f}, 90), 0.0f, 1e-5f);
}

TEST_F(ShinyTest, UIShinePacksTheCornersOfItsRectangle) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>("ShineUI");
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta({200, 100});
  auto* shiny = go->AddComponent<ShinyUI>();
  Step(1);
  StepSeconds(0.5);
  const auto& data = shiny->vertexData();
  EXPECT_NEAR(Unpack4(data[0].x).x, 0.0f, 1e-6f);
  EXPECT_NEAR(Unpack4(data[2].x).x, 1.0f, 1e-6f);
  EXPECT_NEAR(Unpack2(data[0].y).x, shiny->_Timer, 1 / 4095.0f);
  EXPECT_GT(shiny->_Timer, 0.4f);
}

class ShinyUIDrawTest : public FrostlineTest::UIFixture {};

// The canvas pass routes the image's quad through the shine: the quad carries the shine shader
// and, per corner, the band position of that corner within the image (rotation 0: bottom 0, top 1).
TEST_F(ShinyUIDrawTest, ImageQuadsCarryTheShineData) {
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage("Button", canvas, {0, 0}, {200, 100});
  auto* shiny = img->gameObject()->AddComponent<ShinyUI>();
  shiny->_Highlight = 0.5f;
  Step(2);
  const int i = graphics.Find("Button");
  ASSERT_GE(i, 0);
  const auto& q = graphics[static_cast<size_t>(i)];
  EXPECT_EQ(q.shader, ShinyUI::kShader);
  EXPECT_NEAR(Unpack4(q.uv2[0].x).x, 0.0f, 1e-6f);  // bottom left
  EXPECT_NEAR(Unpack4(q.uv2[1].x).x, 1.0f, 1e-6f);  // top left
  EXPECT_NEAR(Unpack2(q.uv2[2].y).y, 0.5f, 1 / 4095.0f);

  // Switched off, the image draws plainly again.
  shiny->SetEnabled(false);
  Step(1);
  EXPECT_TRUE(graphics[static_cast<size_t>(graphics.Find("Button"))].shader.empty());
}

}  // namespace
