// Renderers that build their meshes in code, checked without a GPU.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/Font.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Gives each test a camera at z = -10 and an identity model matrix, the two things PrepareMesh is
// called with. The tests then read the returned mesh directly, so nothing has to be drawn.
class GeneratedRendererTest : public FrostlineTest::WorldFixture {
 protected:
  void SetUp() override {
    auto* go = GameObject::Create("Camera");
    camera_ = go->AddComponent<Camera>();
    go->transform()->SetPosition({0, 0, -10});
  }
  Camera* camera_ = nullptr;
  Matrix4x4 model_{1.0f};
};

TEST_F(GeneratedRendererTest, ParticlesBurstLiveTheirLifetimeAndFall) {
  auto* go = GameObject::Create("Sparks");
  auto* ps = go->AddComponent<ParticleSystem>();
  // With no steady rate only the bursts emit, which makes the counts below exact.
  ps->rateOverTime = 0;
  ps->bursts = {{0.0f, 12}, {0.5f, 3}};
  ps->startLifetime = 1.0f;
  ps->startSpeed = 0.0f;
  ps->gravityModifier = 1.0f;
  ps->loop = false;
  ps->duration = 0.6f;
  Step();  // Start
  Step();
  EXPECT_EQ(ps->particleCount(), 12);
  const Mesh* m = ps->PrepareMesh(*camera_, model_);
  ASSERT_NE(m, nullptr);
  // Each particle is a quad with four corners of its own: 12 * 4 = 48 vertices.
  EXPECT_EQ(m->vertices.size(), 12u * 4u);
  const float y0 = m->bounds().center.y;
  StepSeconds(0.5);
  // The burst at 0.5 s has added 3 to the first 12, which live for 1 s and are still there.
  EXPECT_EQ(ps->particleCount(), 15);
  // The start speed is zero, so only gravity moves the particles. The centre is that of the
  // bounds, and the three fresh particles have hardly fallen, so it drops about half as far as the
  // oldest ones.
  EXPECT_LT(ps->PrepareMesh(*camera_, model_)->bounds().center.y, y0 - 0.5f);  // gravity
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(0.2);
  EXPECT_FALSE(ps->isPlaying());  // one cycle of 0.6 s
  EXPECT_TRUE(ps->IsAlive());     // but its particles still live
  // The last burst came at 0.5 s and dies at 1.5 s, well before the 1.7 s reached here.
  StepSeconds(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(ps->PrepareMesh(*camera_, model_), nullptr);

  ps->rateOverTime = 30.0f;
  ps->loop = true;
  ps->Play();
  StepSeconds(1.0);
  // The 0.6 s cycle starts again within this second, so the burst of 12 fires at 0 and at 0.6 s.
  // The first of these has reached its 1 s lifetime, which leaves 30 + 12 + 3 = 45.
  EXPECT_NEAR(ps->particleCount(), 30 + 12 + 3, 2);
  // Passing true removes the living particles too; otherwise they would keep the system alive
  // until they expired.
  ps->Stop(true);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(GeneratedRendererTest, TrailForgetsOldPointsAndClears) {
  auto* go = GameObject::Create("Skater");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  // Long enough for the dropped points' room to be reclaimed several times.
  for (int i = 0; i < 300; ++i) {
    go->transform()->SetPosition({float(i) * 0.1f, 0, 0});
    Step();
  }
  // Half a second at 60 fps keeps about 30 frames' points, older ones dropped.
  EXPECT_LE(trail->positionCount(), 31);
  EXPECT_GE(trail->positionCount(), 28);
  const Mesh* m = trail->PrepareMesh(*camera_, model_);
  ASSERT_NE(m, nullptr);
  // The points are stored oldest first, so the front of the colours is the tail and the back is
  // the head.
  EXPECT_LT(m->colors.front().a, m->colors.back().a);  // fades towards the tail
  StepSeconds(1.0);                                    // standing still: only the head remains
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  // Emission is turned off as well as the points cleared, so there is nothing to draw and the
  // answer is null, not an empty mesh.
  trail->emitting = false;
  EXPECT_EQ(trail->PrepareMesh(*camera_, model_), nullptr);
}

TEST_F(GeneratedRendererTest, LineColoursAndWidthsRunFromStartToEnd) {
  auto* lr = GameObject::Create("Line")->AddComponent<LineRenderer>();
  lr->SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  lr->startColor = Color::Red();
  lr->endColor = Color::Blue();
  lr->startWidth = 0.4f;
  lr->endWidth = 0.0f;
  const Mesh* m = lr->PrepareMesh(*camera_, model_);
  ASSERT_NE(m, nullptr);
  // Three points make two segments of two triangles each.
  EXPECT_EQ(m->triangleCount(), 4u);
  EXPECT_TRUE(m->colors.front() == Color::Red());
  EXPECT_TRUE(m->colors.back() == Color::Blue());
  // Vertices come in pairs, one pair for each point, on either side of the line: 0 and 1 at the
  // start, 4 and 5 at the end. Their distance is the width there.
  EXPECT_NEAR(glm::length(m->vertices[0] - m->vertices[1]), 0.4f, 1e-5f);
  EXPECT_NEAR(glm::length(m->vertices[4] - m->vertices[5]), 0.0f, 1e-5f);
}

TEST_F(GeneratedRendererTest, TextMeshAnchorsItsBlockAndSplitsPagesPerFace) {
  if (!Font::Default()) GTEST_SKIP() << "fonts are not installed";
  auto* tm = GameObject::Create("Label")->AddComponent<TextMesh>();
  tm->text = "Go";
  tm->anchor = TextAnchor::LowerLeft;
  const Mesh* m = tm->PrepareMesh(*camera_, model_);
  ASSERT_NE(m, nullptr);
  EXPECT_GE(m->bounds().min().x, -0.5f);
  EXPECT_GE(m->bounds().min().y, -1.0f);
  tm->anchor = TextAnchor::MiddleCenter;
  // The mesh is asked for again after each change, since that is when the new anchor or text takes
  // effect.
  m = tm->PrepareMesh(*camera_, model_);
  EXPECT_NEAR(m->bounds().center.x, 0.0f, 0.3f);
  tm->text = "Go 冰";
  m = tm->PrepareMesh(*camera_, model_);
  EXPECT_EQ(m->subMeshCount(), 2);  // Latin atlas and the Chinese fallback's atlas
  // Preparing the mesh also brings the material list into step with the submeshes, because each
  // atlas needs its own texture.
  EXPECT_EQ(tm->sharedMaterials.size(), 2u);
  EXPECT_NE(tm->sharedMaterials[0]->mainTexture(), tm->sharedMaterials[1]->mainTexture());
}

TEST_F(GeneratedRendererTest, SpriteGeometryFollowsPivotPixelsPerUnitAndSize) {
  auto tex = std::make_shared<Texture>(200, 100);
  auto sprite = Sprite::Create(tex, 100.0f);
  sprite->pivot = {0.0f, 0.0f};
  // 200 x 100 pixels at 100 per unit is 2 x 1 units. With the pivot in the lower left corner,
  // vertex 2, the one diagonally opposite, sits at (2, 1).
  EXPECT_EQ(sprite->vertices()[2], Vector2(2.0f, 1.0f));
  sprite->rect = {100, 0, 100, 100};  // the right half
  EXPECT_EQ(sprite->uv()[0], Vector2(0.5f, 0.0f));
  auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->flipX = true;
  const Mesh* m = sr->PrepareMesh(*camera_, model_);
  ASSERT_NE(m, nullptr);
  // The rect is now 100 pixels square, so one unit. The flip swaps the texture coordinates and
  // leaves the corners in place; mirrored corners would reach to x = 0 at most.
  EXPECT_EQ(m->bounds().max(), Vector3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(m->uv[0], Vector2(1.0f, 0.0f));  // flipped: the left corner reads the right edge
  // An explicit size replaces the one worked out from the pixels.
  sr->size = {3.0f, 0.5f};
  EXPECT_EQ(sr->PrepareMesh(*camera_, model_)->bounds().max(), Vector3(3.0f, 0.5f, 0.0f));
}

TEST_F(GeneratedRendererTest, NullRendererDrawsNothingAndDropsTheOverlay) {
  auto& rs = world().AddSystem<RenderSystem>();
  EXPECT_TRUE(rs.isNull());
  Draw2D::Get().FillRect({0, 0, 10, 10}, Color::White());
  EXPECT_FALSE(rs.overlay().empty());
  Step();
  // The overlay must be emptied even when nothing is drawn, or its quads would pile up frame after
  // frame.
  EXPECT_TRUE(rs.overlay().empty());
  EXPECT_EQ(rs.drawCalls(), 0);
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  EXPECT_FALSE(rs.ReadPixels(nullptr, w, h, px));
}

// Seven quads go in and four commands come out: two untextured, two with texture a, one with a
// under the inner clip, and one with b under the outer clip. A new command starts when the texture
// or the clip changes.
TEST(Draw2DTest, QuadsBatchByTextureAndClipInSubmissionOrder) {
  Draw2D d;
  Texture a(2, 2), b(2, 2);
  d.FillRect({0, 0, 10, 10}, Color::White());
  d.FillRect({10, 0, 10, 10}, Color::White());
  d.DrawTexture(&a, {0, 0, 5, 5}, Color::White());
  d.DrawTexture(&a, {5, 0, 5, 5}, Color::White(), {0, 0, 0.5f, 0.5f});
  d.PushClip({0, 0, 100, 100});
  d.PushClip({50, 50, 100, 100});
  d.DrawTexture(&a, {0, 0, 5, 5}, Color::White());
  d.PopClip();
  d.DrawTexture(&b, {0, 0, 5, 5}, Color::White());
  d.PopClip();
  ASSERT_EQ(d.commands().size(), 4u);
  EXPECT_EQ(d.commands()[0].texture, nullptr);
  EXPECT_EQ(d.commands()[0].indexCount, 12u);
  EXPECT_EQ(d.commands()[1].texture, &a);
  // A negative clip width means no clip was set.
  EXPECT_LT(d.commands()[1].clip.width, 0.0f);
  EXPECT_EQ(d.commands()[2].clip.x, 50.0f);  // intersection of both clips
  // The clips cover 0 to 100 and 50 to 150, so they share 50 to 100, a width of 50.
  EXPECT_EQ(d.commands()[2].clip.width, 50.0f);
  EXPECT_EQ(d.commands()[3].texture, &b);
  // Popping the inner clip brings back the outer one at its full width.
  EXPECT_EQ(d.commands()[3].clip.width, 100.0f);
  // With four vertices to a quad, 14 = 3 * 4 + 2 is corner 2 of the fourth quad, the one given
  // half the texture.
  EXPECT_EQ(d.vertices()[14].uv, Vector2(0.5f, 0.5f));  // the UV rect reaches the corners
  d.Clear();
  EXPECT_TRUE(d.empty());
}

TEST(Draw2DTest, OnlyQuadsThatCannotChangeAPixelAreDropped) {
  const Shader own;
  const Color clear(1, 1, 1, 0), faint(1, 1, 1, 0.01f);
  const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, uv2[4] = {};
  struct Case {
    const char* what;
    Color corner0;
    const Shader* shader;
    bool kept;
  } cases[] = {
      {"transparent everywhere", clear, nullptr, false},
      {"one corner shows", faint, nullptr, true},
      {"its own shader may draw anyway", clear, &own, true},
  };
  for (const Case& c : cases) {
    Draw2D d;
    // Only corner 0 varies. Colours are blended between corners, so a single corner with some
    // alpha shows inside the quad, and it must be kept.
    const Color colors[4] = {c.corner0, clear, clear, clear};
    d.QuadPoints(corners, nullptr, {0, 0, 1, 1}, colors, c.shader, uv2);
    EXPECT_EQ(!d.empty(), c.kept) << c.what;
  }
  Draw2D d;
  // FillRect drops invisible quads too, so a fade at zero alpha adds no full-screen draw.
  d.FillRect({0, 0, 640, 1136}, clear);
  EXPECT_TRUE(d.empty());
}

}  // namespace
