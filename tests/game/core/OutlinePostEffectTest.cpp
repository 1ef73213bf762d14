// The outline post-effect drawn by the GL backend: a ring of the outline colour around objects on
// the outline layer, nothing around the rest, and the frame itself unchanged elsewhere.

#include "engine/core/ProjectSettings.h"
#include "engine/render/Shader.h"
#include "game/core/effects/OutlinePostEffect.h"
#include "support/OffscreenRenderFixture.h"

namespace {

using namespace Engine;
using Frostline::App::Effect::OutlinePostEffect;
using FrostlineTest::Near;

class OutlinePostEffectTest : public FrostlineTest::OffscreenRenderFixture {
 protected:
  OutlinePostEffect* MakeEffect(Camera* cam) {
    auto* fx = cam->gameObject()->AddComponent<OutlinePostEffect>();
    return fx;
  }
};

TEST_F(OutlinePostEffectTest, RingsOutlinedObjectsOnly) {
  Camera* cam = MakeCamera({0, 0, -10}, Color(0, 0, 0.5f));
  cam->orthographic = true;
  cam->orthographicSize = 5;
  // Shaders are set before the component wakes, as content fields are.
  GameObject* holder = cam->gameObject();
  holder->SetActive(false);
  auto* fx = holder->AddComponent<OutlinePostEffect>();
  fx->_PostOutline = Shader::Find("Shaders/PostOutline");
  fx->_DrawSimple = Shader::Find("Shaders/DrawSimple");
  fx->_LineWidth = 3.0f;
  fx->_OutlineColor = Color(1, 0, 0, 1);
  holder->SetActive(true);

  // Left: outlined (layer "Outline"); right: plain. Both green squares 3 units wide.
  GameObject* outlined = MakeMesh(ProceduralMesh::Quad(Vector2(3.0f)), "Shaders/Unlit", Color(0, 1, 0), {-2.5f, 0, 0});
  outlined->SetLayer(LayerMask::NameToLayer("Outline"));
  MakeMesh(ProceduralMesh::Quad(Vector2(3.0f)), "Shaders/Unlit", Color(0, 1, 0), {2.5f, 0, 0});
  Frame();
  Frame();
  ASSERT_NE(fx->outlineCamera(), nullptr);
  EXPECT_FALSE(fx->outlineCamera()->enabled());

  // 96 px over 10 units: the outlined square spans x 10..38, the plain one 58..86, y 34..62.
  const int y = kHeight / 2;
  const Color leftEdge = Pixel(10, y), rightEdge = Pixel(58, y);
  EXPECT_GT(leftEdge.r, 0.4f) << "no outline at the outlined square's edge";
  EXPECT_LT(rightEdge.r, 0.05f) << "an outline around a square that is not on the outline layer";
  EXPECT_TRUE(Near(Pixel(24, y), Color(0, 1, 0))) << "the outlined square's inside changed";
  EXPECT_TRUE(Near(Pixel(48, 90), Color(0, 0, 0.5f))) << "the background changed";

  const int withEffect = renderer().drawCalls();

  // With the outlined object out of view the effect would change nothing: the camera draws
  // straight to the screen (no mask, no blur, no copies), and takes it up again once it is back.
  outlined->transform()->SetPosition({-40.0f, 0, 0});
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 1) << "only the plain square";
  EXPECT_TRUE(Near(Pixel(70, y), Color(0, 1, 0)));
  EXPECT_TRUE(Near(Pixel(10, y), Color(0, 0, 0.5f)));
  outlined->transform()->SetPosition({-2.5f, 0, 0});
  Frame();
  EXPECT_EQ(renderer().drawCalls(), withEffect);
  EXPECT_GT(Pixel(10, y).r, 0.4f);

  // Moved across, the ring goes with it on every side and nothing of it stays behind: only the
  // part of the frame around the object is worked on, so a stale mask would show here.
  outlined->transform()->SetPosition({1.0f, 1.0f, 0});
  Frame();
  Frame();
  // Now x and y 43.2..72; the ring straddles the edges, so it shows just outside them too.
  EXPECT_LT(Pixel(10, y).r, 0.05f) << "the old ring stayed";
  EXPECT_GT(Pixel(42, 58).r, 0.4f) << "left";
  EXPECT_GT(Pixel(72, 50).r, 0.4f) << "right";
  EXPECT_GT(Pixel(50, 42).r, 0.4f) << "bottom";
  EXPECT_GT(Pixel(50, 72).r, 0.4f) << "top";
  outlined->transform()->SetPosition({-2.5f, 0, 0});

  // Switched off, the camera draws straight to the screen again.
  fx->SetEnabled(false);
  Frame();
  EXPECT_LT(Pixel(10, y).r, 0.05f) << "the outline stays while the effect is off";
  EXPECT_TRUE(Near(Pixel(24, y), Color(0, 1, 0)));
}

}  // namespace
