// The ice's mirror drawn by the GL backend: the reflected view shows what stands on the ice where
// the eye expects its mirror image, keeps out what lies below the ice, turns triangles the right
// way round, and costs nothing while the quality switch is off.

#include "engine/core/ProjectSettings.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "game/core/motion/MirrorReflection.h"
#include "support/OffscreenRenderFixture.h"

namespace {

using namespace Engine;
using Frostline::Utility::MirrorReflection;
using FrostlineTest::Near;

class MirrorReflectionTest : public FrostlineTest::OffscreenRenderFixture {
 protected:
  void TearDown() override {
    QualitySettings::SetReflections(false);
    OffscreenRenderFixture::TearDown();
  }

  // A camera above the ice looking down at it, the ice (fully reflective) and a mirror in its plane.
  void Build() {
    camera_ = MakeCamera({0, 3, -6}, Color(0, 0, 0));
    camera_->transform()->SetRotation(Quat::Euler(30, 0, 0));
    camera_->gameObject()->SetTag("MainCamera");
    auto plane = ProceduralMesh::Plane(Vector2(40.0f), 1);
    plane->colors.assign(plane->vertices.size(), Color::White());
    plane->MarkDirty();
    ice_ = MakeMesh(plane, "Shaders/VertexColorOpaque", kIce, {0, 0, 0});
    ice_->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_Reflectivity", 1.0f);
    ice_->SetLayer(LayerMask::NameToLayer("Reflection"));
    GameObject* go = GameObject::Create("IceMirror");
    go->SetActive(false);
    mirror_ = go->AddComponent<MirrorReflection>();
    mirror_->_TextureSize = 64;
    mirror_->_ClipPlaneOffset = 0.02f;
    mirror_->_ReflectLayers = LayerMask(LayerMask::GetMask({"Default"}));
    go->SetActive(true);
  }
  // Where the eye sees the mirror image of a point above the ice.
  std::pair<int, int> ImageOf(Vector3 p) const {
    const Vector3 s = camera_->WorldToScreenPoint(Vector3(p.x, -p.y, p.z));
    return {int(s.x), int(s.y)};
  }

  static inline const Color kIce = Color(0.2f, 0.4f, 0.9f);
  Camera* camera_ = nullptr;
  GameObject* ice_ = nullptr;
  MirrorReflection* mirror_ = nullptr;
};

TEST_F(MirrorReflectionTest, IceShowsWhatStandsOnItAndNothingFromBelowIt) {
  Build();
  // A one-sided red card facing the camera: drawn in the reflection only if culling is turned
  // over for the mirrored view. A green box under the ice: hidden, and kept out of the mirror.
  const Vector3 card(-1.2f, 0.8f, 2.0f), below(1.2f, -0.8f, 2.0f);
  MakeMesh(ProceduralMesh::Quad(Vector2(1.2f)), "Shaders/Unlit", Color(1, 0, 0), card);
  MakeMesh(ProceduralMesh::Box(Vector3(1.2f)), "Shaders/Unlit", Color(0, 1, 0), below);
  const auto [cx, cy] = ImageOf(card);
  const auto [bx, by] = ImageOf(Vector3(below.x, -below.y, below.z));
  ASSERT_TRUE(cx > 0 && cx < kWidth && cy > 0 && cy < kHeight);

  Frame();  // the switch is off: plain ice, no texture, no second view
  EXPECT_TRUE(Near(Pixel(cx, cy), kIce));
  EXPECT_EQ(mirror_->texture(), nullptr);
  const int plainDraws = renderer().drawCalls();

  QualitySettings::SetReflections(true);
  Frame();
  ASSERT_NE(mirror_->texture(), nullptr);
  EXPECT_EQ(mirror_->texture()->width(), 64);
  EXPECT_EQ(Shader::FindGlobalTexture(MirrorReflection::kTextureName), mirror_->texture().get());
  EXPECT_FALSE(mirror_->reflectionCamera()->enabled()) << "drawn by the mirror only";
  EXPECT_GT(renderer().drawCalls(), plainDraws);
  EXPECT_GT(Pixel(cx, cy).r, 0.6f) << "the card's mirror image";
  EXPECT_LT(Pixel(cx, cy).b, 0.4f);
  EXPECT_TRUE(Near(Pixel(bx, by), kIce)) << "what lies below the ice is not reflected";
  EXPECT_TRUE(Near(Pixel(kWidth / 2, 8), kIce)) << "ice with nothing over it";

  // A reach leaves out what stands beyond it (a far box, one draw less) and keeps what is near.
  const int fullReach = renderer().drawCalls();
  MakeMesh(ProceduralMesh::Box(Vector3(1.0f)), "Shaders/Unlit", Color(1, 1, 0), {0, 1, 30});
  Frame();
  EXPECT_EQ(renderer().drawCalls(), fullReach + 2) << "the far box in the view and in its reflection";
  mirror_->_MaxDistance = 20.0f;
  Frame();
  EXPECT_EQ(renderer().drawCalls(), fullReach + 1);
  EXPECT_GT(Pixel(cx, cy).r, 0.6f);

  // Off again, or seen from below: the picture is withdrawn and the ice is plain at once.
  QualitySettings::SetReflections(false);
  Frame();
  EXPECT_TRUE(Near(Pixel(cx, cy), kIce));
  EXPECT_EQ(Shader::FindGlobalTexture(MirrorReflection::kTextureName), nullptr);
  EXPECT_EQ(renderer().drawCalls(), plainDraws + 1);
  QualitySettings::SetReflections(true);
  camera_->transform()->SetPosition({0, -3, -6});
  Frame();
  EXPECT_EQ(Shader::FindGlobalTexture(MirrorReflection::kTextureName), nullptr);
}

TEST_F(MirrorReflectionTest, ReflectionAndObliquePlaneMath) {
  // Reflection in the plane y = 1: heights mirror about 1, the rest stays.
  const Matrix4x4 r = MirrorReflection::ReflectionMatrix(Vector3(0, 1, 0), -1.0f);
  EXPECT_EQ(Vector3(r * Vector4(2, 3, 4, 1)), Vector3(2, -1, 4));
  EXPECT_EQ(Vector3(r * Vector4(0, 1, 0, 1)), Vector3(0, 1, 0));

  // An oblique near plane: points on it land on the near plane, those behind it are clipped, and
  // x and y of every point are projected as before.
  auto* go = GameObject::Create("Camera");
  auto* cam = go->AddComponent<Camera>();
  const Vector4 plane(0, 0.6f, -0.8f, -3.0f);  // camera space; the camera is on its negative side
  const Matrix4x4 oblique = cam->CalculateObliqueMatrix(plane);
  const Matrix4x4 plain = cam->projectionMatrix();
  auto ndc = [](const Matrix4x4& m, Vector3 p) {
    const Vector4 c = m * Vector4(p, 1.0f);
    return Vector3(c) / c.w;
  };
  // A point on the plane: 0.6 y - 0.8 z = 3, at y = 1 gives z = -3 (in front of the camera).
  const Vector3 on(0.5f, 1.0f, -3.0f), behind(0.5f, 0.0f, -3.0f), beyond(0.5f, 3.0f, -3.0f);
  EXPECT_NEAR(ndc(oblique, on).z, -1.0f, 1e-4f);
  EXPECT_LT(ndc(oblique, behind).z, -1.0f);
  EXPECT_GT(ndc(oblique, beyond).z, -1.0f);
  EXPECT_NEAR(ndc(oblique, beyond).x, ndc(plain, beyond).x, 1e-5f);
  EXPECT_NEAR(ndc(oblique, beyond).y, ndc(plain, beyond).y, 1e-5f);
}

}  // namespace
