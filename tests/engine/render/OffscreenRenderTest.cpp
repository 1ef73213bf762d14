// Small scenes drawn by the GL backend and checked at chosen pixels.

#include <stb/stb_image.h>

#include <filesystem>

#include "engine/render/Draw2D.h"
#include "engine/render/ProceduralMeshDesc.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Font.h"
#include "support/TempDirectory.h"
#include "support/OffscreenRenderFixture.h"

using namespace Engine;
using FrostlineTest::Near;

namespace {

class OffscreenRenderTest : public FrostlineTest::OffscreenRenderFixture {
 protected:
  void SetUp() override {
    OffscreenRenderFixture::SetUp();
    if (IsSkipped()) return;
    savedAmbient_ = RenderSettings::ambientLight();
    RenderSettings::ambientLight() = Color(0.2f, 0.2f, 0.2f);
  }
  void TearDown() override {
    RenderSettings::ambientLight() = savedAmbient_;
    OffscreenRenderFixture::TearDown();
  }
  Color savedAmbient_;
  // A light shining along +Z (from behind a camera at -Z onto the faces it sees).
  Light* MakeLight(float intensity = 0.8f) {
    auto* go = GameObject::Create("Light");
    auto* l = go->AddComponent<Light>();
    l->intensity = intensity;
    return l;
  }
};

TEST_F(OffscreenRenderTest, LitCubeAppearsOnTheRightWithLightAndAmbient) {
  // Camera at -10 looks along +Z; +X must come out on the right of the picture.
  MakeCamera({0, 0, -10});
  MakeLight(0.8f);
  MakeMesh(ProceduralMesh::Box(Vector3(2.0f)), "Shaders/Lit", Color(1, 0, 0), {2.5f, 0, 0});
  Frame();
  // The face towards the camera gets ambient + full diffuse: 0.2 + 0.8 = 1.0 red.
  const int rightX = kWidth / 2 + int(2.5f / (10.0f * std::tan(30.0f * kDeg2Rad)) * kHeight / 2);
  EXPECT_TRUE(Near(Pixel(rightX, kHeight / 2), Color(1, 0, 0)));
  EXPECT_TRUE(Near(Pixel(kWidth - 1 - rightX, kHeight / 2), Color::Black()));
  EXPECT_EQ(renderer().drawCalls(), 1);
  EXPECT_EQ(renderer().triangles(), 12);

  // Turning the light away leaves only the ambient term.
  Light::main()->transform()->SetEulerAngles({0, 180, 0});
  Frame();
  EXPECT_TRUE(Near(Pixel(rightX, kHeight / 2), Color(0.2f, 0, 0)));
}

TEST_F(OffscreenRenderTest, RimLightFollowsTheViewAcrossOneLargeFlatFace) {
  // Black albedo, so only the rim shows: 1 - cos of the angle between the face's normal and the
  // way to the eye. The quad's four corners are all at 55 degrees; taken per vertex, the rim would
  // be the same 0.42 everywhere.
  MakeCamera({0, 0, -10});
  GameObject* quad = MakeMesh(ProceduralMesh::Quad(Vector2(20.0f)), "Shaders/Lit", Color::Black(), {0, 0, 0});
  Material& m = *quad->GetComponent<MeshRenderer>()->sharedMaterial();
  m.SetColor("_RimColor", Color::White());
  m.SetFloat("_RimPower", 1.0f);
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color::Black()));
  // The top row's centre is seen 29.7 degrees off the normal.
  const float rim = 1.0f - std::cos(std::atan((95.5f / 48.0f - 1.0f) * std::tan(30.0f * kDeg2Rad)));
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 1), Color(rim, rim, rim)));
}

TEST_F(OffscreenRenderTest, CullingMaskHidesOtherLayersAndFrustumSkipsOffscreen) {
  Camera* cam = MakeCamera({0, 0, -10}, Color(0, 0, 1));
  GameObject* cube = MakeMesh(ProceduralMesh::Box(Vector3(3.0f)), "Shaders/Unlit", Color(0, 1, 0), {0, 0, 0});
  cube->SetLayer(8);
  cam->cullingMask = LayerMask::Everything & ~(1u << 8);
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(0, 0, 1)));
  EXPECT_EQ(renderer().drawCalls(), 0);
  cam->cullingMask = 1u << 8;
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(0, 1, 0)));
  // Behind the camera: culled before it reaches the backend.
  cube->transform()->SetPosition({0, 0, -30});
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 0);
}

TEST_F(OffscreenRenderTest, CameraRendersIntoItsTargetTextureAndOnDemand) {
  Camera* screenCam = MakeCamera({0, 0, -10}, Color(1, 1, 1));
  screenCam->cullingMask = 0;  // sees nothing, just clears white
  Camera* rtCam = MakeCamera({0, 0, -10}, Color(0, 0, 0));
  auto target = std::make_shared<RenderTexture>(32, 32);
  rtCam->targetTexture = target;
  MakeMesh(ProceduralMesh::Box(Vector3(4.0f)), "Shaders/Unlit", Color(1, 0.5f, 0), {0, 0, 0});
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(1, 1, 1)));
  ReadBack(target.get());
  EXPECT_EQ(readW_, 32);
  EXPECT_TRUE(Near(Pixel(16, 16), Color(1, 0.5f, 0)));
  EXPECT_TRUE(Near(Pixel(0, 0), Color(0, 0, 0)));

  // A disabled camera draws only when asked.
  rtCam->SetEnabled(false);
  rtCam->backgroundColor = Color(0, 0, 1);
  Frame();
  ReadBack(target.get());
  EXPECT_TRUE(Near(Pixel(0, 0), Color(0, 0, 0)));
  rtCam->Render();
  ReadBack(target.get());
  EXPECT_TRUE(Near(Pixel(0, 0), Color(0, 0, 1)));

  // The target can be drawn as a texture by another material.
  auto* quad = MakeMesh(ProceduralMesh::Quad(Vector2(8.0f)), "Shaders/Unlit", Color::White(), {0, 0, 0});
  quad->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(target);
  screenCam->cullingMask = LayerMask::Everything;
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(1, 0.5f, 0)));
}

TEST_F(OffscreenRenderTest, CamerasDrawByDepthAndDepthOnlyClearKeepsColour) {
  Camera* back = MakeCamera({0, 0, -10}, Color(0, 0, 1));
  Camera* front = MakeCamera({0, 0, -10}, Color(1, 0, 0));
  front->depth = 1;
  front->clearFlags = CameraClearFlags::Depth;
  front->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  back->depth = 0;
  GameObject* cube = MakeMesh(ProceduralMesh::Box(Vector3(1.0f)), "Shaders/Unlit", Color(0, 1, 0), {0, 0, 0});
  cube->SetLayer(3);
  back->cullingMask = ~(1u << 3);
  front->cullingMask = 1u << 3;
  Frame();
  // The later camera drew only its viewport, over the earlier one's clear colour.
  EXPECT_TRUE(Near(Pixel(3 * kWidth / 4, kHeight / 2), Color(0, 1, 0)));
  EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), Color(0, 0, 1)));
  EXPECT_TRUE(Near(Pixel(kWidth - 2, 2), Color(0, 0, 1)));
}

// Uniforms a program already holds are not sent again: each camera's own view must still reach
// the draws of a program the camera before it used.
TEST_F(OffscreenRenderTest, EachCameraDrawsWithItsOwnViewThroughOneProgram) {
  Camera* left = MakeCamera({0, 0, -10});
  Camera* right = MakeCamera({-1.5f, 0, -10});
  left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
  right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  right->depth = 1;
  MakeMesh(ProceduralMesh::Box(Vector3(1.0f)), "Shaders/Unlit", Color(0, 1, 0), {0, 0, 0});
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    // 1.5 units right of the right camera's axis: about 12 pixels right of its half's centre.
    const int perUnit = int(kHeight / 2 / (10.0f * std::tan(30.0f * kDeg2Rad)));
    EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), Color(0, 1, 0)));
    EXPECT_TRUE(Near(Pixel(3 * kWidth / 4 + int(1.5f * float(perUnit)), kHeight / 2), Color(0, 1, 0)));
    EXPECT_TRUE(Near(Pixel(3 * kWidth / 4, kHeight / 2), Color::Black()));
  }
}

TEST_F(OffscreenRenderTest, TransparentObjectsBlendBackToFront) {
  MakeCamera({0, 0, -10}, Color::Black());
  // Submitted near first: only a back-to-front pass gives near-over-far.
  GameObject* nearQuad =
      MakeMesh(ProceduralMesh::Quad(Vector2(4.0f)), "Shaders/Sprite", Color(0, 0, 1, 0.5f), {0, 0, -1});
  GameObject* farQuad =
      MakeMesh(ProceduralMesh::Quad(Vector2(4.0f)), "Shaders/Sprite", Color(1, 0, 0, 1.0f), {0, 0, 1});
  (void)nearQuad;
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(0.5f, 0, 0.5f), 0.04f));
  // A higher sorting layer draws later whatever the distance.
  SortingLayers::Set({"Default", "Front"});
  farQuad->GetComponent<MeshRenderer>()->sortingLayerName = "Front";
  Frame();
  SortingLayers::Set({"Default"});
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(1, 0, 0)));
}

TEST_F(OffscreenRenderTest, FadingSurfaceSplitIntoOpaqueAndFadePartsLooksLikeOneBlendedDraw) {
  // The road's way of drawing: a strip opaque below the middle and fading to nothing at the top,
  // drawn once with the opaque part (before the opaque geometry, hiding the red ground behind it)
  // and once with the fading rest. It must look as the single blended draw did.
  MakeCamera({0, 0, -10}, Color::Black());
  MakeMesh(ProceduralMesh::Quad(Vector2(12.0f)), "Shaders/Unlit", Color(1, 0, 0), {0, 0, 2});
  auto strip = std::make_shared<Mesh>("Strip");
  strip->vertices = {{-4, -4, 0}, {4, -4, 0}, {-4, 0, 0}, {4, 0, 0}, {-4, 4, 0}, {4, 4, 0}};
  strip->colors = {Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1),
                   Color(1, 1, 1, 1), Color(1, 1, 1, 0), Color(1, 1, 1, 0)};
  strip->indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
  strip->MarkDirty();
  GameObject* surface = MakeMesh(strip, "Shaders/VertexColor", Color(0, 0, 1), {0, 0, 0});
  const int rows[] = {kHeight / 2 - 20, kHeight / 2 - 5, kHeight / 2 + 8, kHeight / 2 + 20, kHeight / 2 + 30};
  Frame();
  std::vector<Color> blended;
  for (int y : rows) blended.push_back(Pixel(kWidth / 2, y));
  EXPECT_TRUE(Near(blended[0], Color(0, 0, 1)));                        // opaque part
  EXPECT_GT(blended[3].r, 0.2f) << "the fade must show the ground through it";

  auto* r = surface->GetComponent<MeshRenderer>();
  auto solid = Material::Create("Shaders/VertexColorOpaque"), fade = Material::Create("Shaders/VertexColorFade");
  solid->SetColor(Color(0, 0, 1));
  fade->SetColor(Color(0, 0, 1));
  r->sharedMaterials = {solid, fade};
  strip->subMeshes = {{0, 12}, {0, 12}};
  strip->MarkDirty();
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 3);
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_TRUE(Near(Pixel(kWidth / 2, rows[i]), blended[i], 0.01f)) << "row " << rows[i];
}

// A round shape far enough away that its coarse version differs by under half a pixel is drawn
// with it, and with every triangle again when it comes near.
TEST_F(OffscreenRenderTest, SmallRoundShapesDrawTheirCoarseVersion) {
  Camera* cam = MakeCamera({0, 0, -10});
  ProceduralMeshDesc desc;
  desc.shape = "Sphere";
  desc.radius = 0.5f;
  const std::shared_ptr<Mesh> sphere = desc.Build();
  ASSERT_TRUE(sphere->coarse);
  GameObject* go = MakeMesh(sphere, "Shaders/Unlit", Color(1, 0, 0), {0, 0, 0});
  // Half a pixel of error at the sphere's nearest point, from the camera's projection.
  const float perUnitAt1 = cam->projectionMatrix()[1][1] * float(kHeight) * 0.5f;
  const float reach = sphere->coarseError * perUnitAt1 / 0.5f;  // nearest distance where it switches
  const float radius = glm::length(sphere->bounds().extents);
  go->transform()->SetPosition({0, 0, reach + radius - 10.0f - 1.0f});
  Frame();
  EXPECT_EQ(renderer().triangles(), int64_t(sphere->triangleCount()));
  go->transform()->SetPosition({0, 0, reach + radius - 10.0f + 1.0f});
  Frame();
  EXPECT_EQ(renderer().triangles(), int64_t(sphere->coarse->triangleCount()));
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(1, 0, 0)));
}

TEST_F(OffscreenRenderTest, PropertyBlocksAndInstancedMaterialsChangeOneRenderer) {
  MakeCamera({0, 0, -10});
  auto shared = Material::Create("Shaders/Unlit");
  shared->SetColor(Color(1, 1, 1));
  GameObject* left =
      MakeMesh(ProceduralMesh::Box(Vector3(2.0f)), "Shaders/Unlit", Color::White(), {-2, 0, 0});
  GameObject* right =
      MakeMesh(ProceduralMesh::Box(Vector3(2.0f)), "Shaders/Unlit", Color::White(), {2, 0, 0});
  left->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
  right->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color(0, 1, 0));
  right->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  const int lx = kWidth / 2 - 20, rx = kWidth / 2 + 20, y = kHeight / 2;
  Frame();
  EXPECT_TRUE(Near(Pixel(lx, y), Color(1, 1, 1)));
  EXPECT_TRUE(Near(Pixel(rx, y), Color(0, 1, 0)));
  left->GetComponent<MeshRenderer>()->material()->SetColor(Color(1, 0, 0));
  Frame();
  EXPECT_TRUE(Near(Pixel(lx, y), Color(1, 0, 0)));
  EXPECT_TRUE(shared->color() == Color(1, 1, 1));
}

TEST_F(OffscreenRenderTest, EditedVertexColoursReachTheScreen) {
  MakeCamera({0, 0, -10});
  auto mesh = ProceduralMesh::Quad(Vector2(8.0f));
  mesh->colors.assign(mesh->vertices.size(), Color(1, 1, 0));
  mesh->MarkDirty();
  GameObject* go = MakeMesh(mesh, "Shaders/VertexColor", Color::White(), {0, 0, 0});
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(1, 1, 0)));
  Mesh* m = go->GetComponent<MeshFilter>()->mesh();
  for (auto& c : m->colors) c = Color(0, 1, 1);
  m->MarkDirty();
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(0, 1, 1)));
  EXPECT_TRUE(mesh->colors[0] == Color(1, 1, 0));  // the shared mesh was copied, not edited
}

TEST_F(OffscreenRenderTest, OverlayTintsTheFrameInOrderAndClips) {
  MakeCamera({0, 0, -10}, Color(1, 1, 1));
  struct Fade : Behaviour {
    void OnGUI() override {
      Draw2D& d = Draw2D::Get();
      d.FillRect({0, 0, float(Screen::width()), float(Screen::height())}, Color(0, 0, 0, 0.5f));
      d.PushClip({0, 0, 10, 10});
      d.FillRect({0, 0, 40, 40}, Color(1, 0, 0, 1));  // clipped to the 10 x 10 corner
      d.PopClip();
    }
  };
  GameObject::Create("Fade")->AddComponent<Fade>();
  world().Frame(1.0 / 60.0);  // Start runs; OnGUI from the next frame
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(0.5f, 0.5f, 0.5f), 0.02f));
  EXPECT_TRUE(Near(Pixel(5, 5), Color(1, 0, 0)));
  EXPECT_TRUE(Near(Pixel(20, 20), Color(0.5f, 0.5f, 0.5f), 0.02f));
  EXPECT_TRUE(renderer().overlay().empty());  // cleared after it was shown
}

// Draws skip state changes that change nothing; the overlay turns the depth test off behind their
// backs, so the next frame's scenery must still hide what is behind it.
TEST_F(OffscreenRenderTest, DepthTestHoldsInFramesAfterTheOverlay) {
  MakeCamera({0, 0, -10});
  struct Corner : Behaviour {
    void OnGUI() override { Draw2D::Get().FillRect({0, 0, 8, 8}, Color(0, 0, 1, 1)); }
  };
  GameObject::Create("Corner")->AddComponent<Corner>();
  // The nearer box is drawn first (opaque goes near to far), so the farther one must fail the test.
  MakeMesh(ProceduralMesh::Box(Vector3(2.0f)), "Shaders/Unlit", Color(1, 0, 0), {0, 0, 0});
  MakeMesh(ProceduralMesh::Box(Vector3(4.0f)), "Shaders/Unlit", Color(0, 1, 0), {0, 0, 4});
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(1, 0, 0))) << "frame " << frame;
    if (frame > 0) {
      EXPECT_TRUE(Near(Pixel(2, 2), Color(0, 0, 1))) << "frame " << frame;
    }
  }
}

TEST_F(OffscreenRenderTest, MainTextureOffsetAndScaleMoveTheImage) {
  MakeCamera({0, 0, -10});
  auto tex = std::make_shared<Texture>(2, 1);
  tex->filter = FilterMode::Point;
  tex->wrap = WrapMode::Repeat;
  tex->SetPixel(0, 0, Color(1, 0, 0));
  tex->SetPixel(1, 0, Color(0, 1, 0));
  GameObject* quad =
      MakeMesh(ProceduralMesh::Quad(Vector2(12.0f)), "Shaders/Unlit", Color::White(), {0, 0, 0});
  Material* m = quad->GetComponent<MeshRenderer>()->material();
  m->SetMainTexture(tex);
  const int y = kHeight / 2, left = kWidth / 4, right = 3 * kWidth / 4;
  Frame();
  EXPECT_TRUE(Near(Pixel(left, y), Color(1, 0, 0)));
  EXPECT_TRUE(Near(Pixel(right, y), Color(0, 1, 0)));
  m->SetMainTextureOffset({0.5f, 0.0f});  // shifted by one texel: the halves swap
  Frame();
  EXPECT_TRUE(Near(Pixel(left, y), Color(0, 1, 0)));
  EXPECT_TRUE(Near(Pixel(right, y), Color(1, 0, 0)));
  m->SetMainTextureOffset({0.0f, 0.0f});
  m->SetMainTextureScale({0.5f, 1.0f});  // only the first texel stretched across
  Frame();
  EXPECT_TRUE(Near(Pixel(right, y), Color(1, 0, 0)));
}

TEST_F(OffscreenRenderTest, PlainWhiteAndTexturedDrawsOfOneShaderEachGetTheirProgram) {
  // Lit skips its sample when the texture is plain white; a block's texture on the same material
  // must still be sampled, in the same frame and after switching back.
  MakeCamera({0, 0, -10});
  MakeLight(0.8f);
  auto red = std::make_shared<Texture>(1, 1);
  red->SetPixel(0, 0, Color(1, 0, 0));
  auto shared = Material::Create("Shaders/Lit");
  GameObject* left = MakeMesh(ProceduralMesh::Box(Vector3(2.0f)), "Shaders/Lit", Color::White(), {-2, 0, 0});
  GameObject* right = MakeMesh(ProceduralMesh::Box(Vector3(2.0f)), "Shaders/Lit", Color::White(), {2, 0, 0});
  left->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
  right->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
  MaterialPropertyBlock block;
  block.SetTexture("_MainTex", red);
  right->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  const int lx = kWidth / 2 - 20, rx = kWidth / 2 + 20, y = kHeight / 2;
  Frame();
  EXPECT_TRUE(Near(Pixel(lx, y), Color(1, 1, 1)));
  EXPECT_TRUE(Near(Pixel(rx, y), Color(1, 0, 0)));
  block.SetTexture("_MainTex", Texture::White());
  right->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  left->GetComponent<MeshRenderer>()->SetPropertyBlock(MaterialPropertyBlock());
  shared->SetMainTexture(red);  // now the other way round
  Frame();
  EXPECT_TRUE(Near(Pixel(lx, y), Color(1, 0, 0)));
  EXPECT_TRUE(Near(Pixel(rx, y), Color(1, 1, 1)));
}

TEST_F(OffscreenRenderTest, StillSceneryIsBatchedAndChangesBreakTheBatch) {
  // All inside one patch of ground (patches start at multiples of their size).
  const float x0 = StaticBatcher::kPatchSize / 2;
  MakeCamera({x0, 0, -10}, Color(0, 0, 1));
  MakeLight(0.8f);
  auto shared = Material::Create("Shaders/Lit");
  shared->SetColor(Color(1, 0, 0));
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 4; ++i) {
    boxes.push_back(MakeMesh(ProceduralMesh::Box(Vector3(1.0f)), "Shaders/Lit", Color::White(),
                             {x0 - 3.0f + 2.0f * float(i), 0, 0}));
    boxes.back()->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
  }
  MakeMesh(ProceduralMesh::Box(Vector3(1.0f)), "Shaders/Lit", Color(0, 1, 0), {x0, 3, 0});  // its own material
  auto column = [&](int i) {
    return kWidth / 2 + int((-3.0f + 2.0f * float(i)) / (10.0f * std::tan(30.0f * kDeg2Rad)) * kWidth / 2);
  };
  const int y = kHeight / 2;
  auto still = [&] {
    for (int f = 0; f < StaticBatcher::kStillFrames; ++f) world().Frame(1.0 / 60.0);
    Frame();
  };
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 5);
  std::vector<Color> before;
  for (int i = 0; i < 4; ++i) before.push_back(Pixel(column(i), y));
  still();
  // The four red boxes in one draw, the green one alone; the picture is the same.
  EXPECT_EQ(renderer().drawCalls(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(Pixel(column(i), y), before[size_t(i)])) << i;
  EXPECT_TRUE(Near(before[0], Color(1, 0, 0)));

  // One moves: the batch ends at once and the box is drawn where it is now.
  boxes[0]->transform()->SetPosition({x0 - 3.0f, -3.0f, 0});
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 5);
  EXPECT_TRUE(Near(Pixel(column(0), y), Color(0, 0, 1)));
  still();
  EXPECT_EQ(renderer().drawCalls(), 2);

  // One goes away, one changes material: neither is drawn by the batch any more.
  GameObject::DestroyImmediate(boxes[1]);
  boxes[2]->GetComponent<MeshRenderer>()->material()->SetColor(Color(1, 1, 0));
  Frame();
  EXPECT_TRUE(Near(Pixel(column(1), y), Color(0, 0, 1)));
  EXPECT_TRUE(Near(Pixel(column(2), y), Color(1, 1, 0)));
  still();
  EXPECT_EQ(renderer().drawCalls(), 3);  // boxes 0 and 3 together, box 2 and the loner alone
  EXPECT_TRUE(Near(Pixel(column(1), y), Color(0, 0, 1)));
  EXPECT_TRUE(Near(Pixel(column(2), y), Color(1, 1, 0)));
  EXPECT_TRUE(Near(Pixel(column(3), y), Color(1, 0, 0)));

  // Turned off, every renderer draws alone again.
  renderer().staticBatching = false;
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 4);
}

TEST_F(OffscreenRenderTest, SceneryMarkedStaticIsBatchedFromItsFirstFrameAndWaitsOnceMoved) {
  const float x0 = StaticBatcher::kPatchSize / 2;
  MakeCamera({x0, 0, -10}, Color(0, 0, 1));
  auto shared = Material::Create("Shaders/Unlit");
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 3; ++i) {
    boxes.push_back(MakeMesh(ProceduralMesh::Box(Vector3(1.0f)), "Shaders/Unlit", Color::White(),
                             {x0 - 2.0f + 2.0f * float(i), 0, 0}));
    boxes.back()->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    boxes.back()->SetStatic(true);
  }
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 1) << "static scenery waits for nothing";
  // Moved, a static box leaves the batch and proves it stands still like any other.
  boxes[0]->transform()->SetPosition({x0 - 2.0f, 1.0f, 0});
  Frame();
  EXPECT_EQ(renderer().drawCalls(), 3);
  for (int f = 0; f < 3; ++f) Frame();
  EXPECT_EQ(renderer().drawCalls(), 2) << "the two that stayed batch again; the moved one waits";
  for (int f = 0; f < StaticBatcher::kStillFrames; ++f) Frame();
  EXPECT_EQ(renderer().drawCalls(), 1);
}

TEST_F(OffscreenRenderTest, AlwaysOnTopDrawsOverNearerGeometry) {
  MakeCamera({0, 0, -10});
  MakeMesh(ProceduralMesh::Quad(Vector2(6.0f)), "Shaders/Unlit", Color(0, 0, 1), {0, 0, -2});
  GameObject* behind =
      MakeMesh(ProceduralMesh::Box(Vector3(2.0f)), "Shaders/Unlit", Color(1, 1, 0), {0, 0, 3});
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(0, 0, 1)));
  auto onTop = Material::Create("Shaders/AlwaysOnTop");
  onTop->SetColor(Color(1, 1, 0));
  RenderSettings::ambientLight() = Color(1, 1, 1);  // no light: ambient alone shows the colour
  behind->GetComponent<MeshRenderer>()->SetSharedMaterial(onTop);
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(1, 1, 0)));
}

TEST_F(OffscreenRenderTest, SpritesAndTextDrawTheirTextures) {
  MakeCamera({0, 0, -10}, Color::Black());
  auto tex = std::make_shared<Texture>(4, 4);
  tex->Fill(Color(0, 1, 0));
  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(tex, 1.0f);  // 4 x 4 units
  sprite->color = Color(1, 1, 1, 0.5f);
  sprite->transform()->SetPosition({-3, 0, 0});
  auto* text = GameObject::Create("Text")->AddComponent<TextMesh>();
  text->text = "I";
  text->fontSize = 64;
  text->characterSize = 0.8f;
  text->transform()->SetPosition({3, 0, 0});
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2 - 24, kHeight / 2), Color(0, 0.5f, 0), 0.04f));  // half-transparent tint
  if (!Font::Default()) GTEST_SKIP() << "fonts are not installed";
  int lit = 0;
  for (int y = 30; y < 66; ++y)
    for (int x = kWidth / 2 + 10; x < kWidth - 5; ++x) lit += Pixel(x, y).r > 0.8f;
  EXPECT_GT(lit, 30);  // the stem of the I, white through the alpha atlas
}

TEST_F(OffscreenRenderTest, ScreenshotIsAPngOfTheScreen) {
  MakeCamera({0, 0, -10}, Color(0, 1, 0));
  Frame();
  const FrostlineTest::TempDirectory dir;
  const std::string path = (std::filesystem::path(dir.str()) / "shot.png").string();
  ASSERT_TRUE(renderer().SaveScreenshot(path));
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(0);  // the file as it is, top row first
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(data[1], 255);
  EXPECT_EQ(data[0], 0);
  stbi_image_free(data);
  std::filesystem::remove(path);
}

}  // namespace
