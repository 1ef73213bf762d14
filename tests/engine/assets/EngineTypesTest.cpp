// The engine's own components and asset kinds used from prefabs: one showcase prefab with a
// component of every module, overrides of them, and the errors bad values give.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Builds the world on the engine-types content, so the asset system is already there when the
// initialiser list looks it up and binds the reference; it dereferences the result of Find
// directly. Make and MakeInline turn a file or inline JSON into a live copy, and At and Rect then
// reach into that copy by path.
class EngineTypesTest : public FrostlineTest::WorldFixture {
 protected:
  EngineTypesTest()
      : WorldFixture(std::string(FROSTLINE_TEST_FIXTURES) + "/engine-types"), assets_(*AssetSystem::Find()) {
    InstallStandardSystems(world());
    assets_.store().errors().SetLogging(false);
  }
  ContentStore& store() { return assets_.store(); }
  // Loads through the store and instantiates the result. A failed load is recorded as a test
  // failure and gives null, which callers assert on before they use the copy.
  GameObject* Make(const std::string& key) {
    std::string error;
    auto tpl = store().LoadShared<Prefab>(key, &error);
    EXPECT_TRUE(tpl) << error;
    return tpl ? Instantiate(*tpl) : nullptr;
  }
  // Parse errors go to the store's list, the same one that Errors() prints. A null template is
  // passed on as null without a failure of its own, so the caller has to assert.
  GameObject* MakeInline(const char* json) {
    auto tpl = Prefab::Parse(Json::parse(json), "inline.prefab", store(), store().errors());
    return tpl ? Instantiate(*tpl) : nullptr;
  }
  // The path is relative to root. A path that leads nowhere is recorded as a failure, while an
  // object that merely lacks the component gives null without one.
  template <class T>
  static T* At(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    EXPECT_TRUE(t) << path;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  // Find returns a plain Transform pointer, so the cast tells whether the object really has a
  // RectTransform. Both a missing object and a plain Transform give null.
  static RectTransform* Rect(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    return t ? dynamic_cast<RectTransform*>(t) : nullptr;
  }
  std::string Errors() const { return assets_.store().errors().ToString(); }

  AssetSystem& assets_;
};

TEST_F(EngineTypesTest, ShowcasePrefabSetsEveryModulesFields) {
  GameObject* root = Make("Assets/Prefabs/Showcase.prefab");
  ASSERT_TRUE(root);
  // Needed besides the null check: a prefab with bad values still instantiates, as the Broken
  // prefab shows below, and only this list tells.
  EXPECT_TRUE(store().errors().empty()) << Errors();

  // Render.
  auto* cam = At<Camera>(root, "Camera");
  ASSERT_TRUE(cam);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->orthographicSize, 7.0f);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  // Layers 0 and 5 as bits: 1 + 32 = 33.
  EXPECT_EQ(cam->cullingMask, (1u << 0) | (1u << 5));
  EXPECT_EQ(cam->rect.width, 0.5f);
  EXPECT_EQ(At<Light>(root, "Sun")->intensity, 0.7f);
  auto* filter = At<MeshFilter>(root, "Block");
  ASSERT_TRUE(filter && filter->sharedMesh);
  EXPECT_EQ(filter->procedural().shape, "Box");
  // Extents are half sizes, so 1.5 stands for a depth of 3.
  EXPECT_NEAR(filter->sharedMesh->bounds().extents.z, 1.5f, 1e-4f);
  EXPECT_TRUE(At<MeshFilter>(root, "Star")->sharedMesh);
  auto* renderer = At<MeshRenderer>(root, "Block");
  ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
  const Material& ice = *renderer->sharedMaterial();
  EXPECT_EQ(ice.shader()->name, "Shaders/Lit");
  EXPECT_EQ(ice.color(), Color::FromHex(0x80C0FF));
  EXPECT_EQ(ice.GetFloat("_RimPower"), 2.5f);
  EXPECT_EQ(ice.GetFloat("_RimColor"), 0.0f);  // the shader's default stays
  ASSERT_TRUE(ice.mainTexture());
  EXPECT_EQ(ice.mainTexture()->width(), 4);
  EXPECT_EQ(ice.mainTexture()->wrap, WrapMode::Repeat);
  EXPECT_EQ(ice.mainTextureScale(), Vector2(4, 1));
  EXPECT_EQ(renderer->sortingOrder, 3);
  auto* text = At<TextMesh>(root, "Label");
  // Compares pointers: the label must use the shared default font object, not another font that
  // looks the same.
  EXPECT_EQ(text->font, Font::Default());
  EXPECT_EQ(text->fontSize, 48);
  EXPECT_EQ(text->anchor, TextAnchor::LowerLeft);
  EXPECT_EQ(text->alignment, TextAlignment::Right);
  auto* sparks = At<ParticleSystem>(root, "Sparks");
  ASSERT_EQ(sparks->bursts.size(), 1u);
  EXPECT_EQ(sparks->bursts[0].count, 30);
  EXPECT_EQ(sparks->bursts[0].time, 0.5f);
  EXPECT_EQ(At<LineRenderer>(root, "Wire")->positions.size(), 3u);

  // Physics.
  auto* box = At<BoxCollider>(root, "Block");
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->center(), Vector3(0, 1, 0));
  EXPECT_EQ(box->size(), Vector3(1, 2, 3));
  auto* body = At<Rigidbody>(root, "Block");
  EXPECT_EQ(body->mass(), 2.0f);
  EXPECT_TRUE(body->isKinematic());
  // The content gives the constraints as a list, and its members are combined into one set of
  // flags.
  EXPECT_EQ(body->constraints(),
            RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  EXPECT_EQ(At<CapsuleCollider>(root, "Star")->direction(), 2);
  EXPECT_EQ(At<CircleCollider2D>(root, "Star")->offset(), Vector2(1, 2));
  EXPECT_EQ(At<Rigidbody2D>(root, "Star")->bodyType(), RigidbodyType2D::Kinematic);

  // Audio, animation, paths.
  auto* source = At<AudioSource>(root, "Block");
  ASSERT_TRUE(source->clip);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->volume(), 0.5f);
  auto* animator = At<Animator>(root, "Dancer");
  ASSERT_TRUE(animator->runtimeAnimatorController());
  EXPECT_EQ(animator->runtimeAnimatorController()->name, "Wave");
  EXPECT_EQ(animator->speed(), 2.0f);
  auto* path = At<PathCreator>(root, "Course");
  EXPECT_EQ(path->bezierPath().NumAnchorPoints(), 3);
  EXPECT_EQ(path->settings().maxSpacing, 0.5f);
  // Only a lower bound is checked, so the test does not depend on the exact length of the computed
  // curve.
  EXPECT_GT(path->path().length(), 20.0f);
  EXPECT_EQ(At<RoadMeshCreator>(root, "Course")->settings().width, 3.0f);

  // UI: rect values, references to the copies, nested records.
  auto* canvas = At<Canvas>(root, "Canvas");
  // The reference in the prefab must lead to the camera made in this same copy. The cast is there
  // because the field holds the interface and not a Camera.
  EXPECT_EQ(canvas->worldCamera.Get(), static_cast<ICanvasCamera*>(cam));
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(At<CanvasGroup>(root, "Canvas")->alpha, 0.5f);
  RectTransform* play = Rect(root, "Canvas/Play");
  ASSERT_TRUE(play);
  EXPECT_EQ(play->anchoredPosition, Vector2(20, 30));
  EXPECT_EQ(play->sizeDelta, Vector2(200, 80));
  // The image keeps the key as text, unlike the mesh renderer above, which holds a loaded
  // material.
  EXPECT_EQ(At<Image>(root, "Canvas/Play")->sprite, "Assets/Textures/Dot.png");
  auto* button = At<Button>(root, "Canvas/Play");
  EXPECT_EQ(button->colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(button->colors.normalColor, Color::White());  // a nested record keeps what it does not name
  EXPECT_EQ(At<Text>(root, "Canvas/Play/Caption")->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(At<Outline>(root, "Canvas/Play/Caption")->effectDistance, Vector2(2, -2));
  auto* slider = At<Slider>(root, "Canvas/Slider");
  EXPECT_EQ(slider->value(), 2.5f);
  // References between objects are checked by identity: the field must point at the Handle inside
  // this copy.
  EXPECT_EQ(slider->handleRect.Get(), Rect(root, "Canvas/Slider/Handle"));
  EXPECT_EQ(At<ScrollRect>(root, "Canvas/Scroll")->content.Get(), Rect(root, "Canvas/Scroll/Row"));
  auto* row = At<HorizontalLayoutGroup>(root, "Canvas/Scroll/Row");
  EXPECT_EQ(row->padding.left, 8.0f);
  EXPECT_EQ(row->padding.top, 4.0f);
  EXPECT_EQ(row->childAlignment, TextAnchor::MiddleLeft);
  EXPECT_EQ(At<RawImage>(root, "Canvas/Preview")->uvRect.x, 0.5f);

  // A second copy shares the loaded assets.
  GameObject* again = Make("Assets/Prefabs/Showcase.prefab");
  // Equal pointers, not equal values: both copies use one material object, so a change made to it
  // through one copy shows in the other.
  EXPECT_EQ(At<MeshRenderer>(again, "Block")->sharedMaterial(), renderer->sharedMaterial());
  EXPECT_EQ(At<MeshFilter>(again, "Block")->sharedMesh, filter->sharedMesh);
  // Assets are shared but references inside the prefab are not: the second canvas must point at
  // another camera than the first one's.
  EXPECT_NE(At<Canvas>(again, "Canvas")->worldCamera.Get(), static_cast<ICanvasCamera*>(cam));
}

TEST_F(EngineTypesTest, OverridesChangeOnlyWhatTheyName) {
  // Each override finds its object by path. The first three pick a component by type and list
  // fields; the last one changes the transform and so needs no type.
  GameObject* root = MakeInline(R"({
    "Prefab": "Assets/Prefabs/Showcase.prefab",
    "Overrides": [
      {"Path": "Block", "Type": "MeshFilter", "Fields": {"mesh": {"size": [2, 2, 2]}}},
      {"Path": "Block", "Type": "BoxCollider", "Fields": {"size": [4, 4, 4]}},
      {"Path": "Canvas/Slider", "Type": "Slider", "Fields": {"value": 9}},
      {"Path": "Canvas/Play", "Transform": {"Rect": {"anchoredPosition": [1, 2]}}}
    ]})");
  ASSERT_TRUE(root);
  EXPECT_TRUE(store().errors().empty()) << Errors();
  auto* filter = At<MeshFilter>(root, "Block");
  // The override gives only the size, so the shape still comes from the template, and the mesh is
  // built anew from both: a size of 2 gives an extent of 1.
  EXPECT_EQ(filter->procedural().shape, "Box");
  EXPECT_NEAR(filter->sharedMesh->bounds().extents.z, 1.0f, 1e-4f);
  EXPECT_EQ(At<BoxCollider>(root, "Block")->size(), Vector3(4));
  // The same collider had its size replaced, yet the trigger flag set in the showcase stays.
  EXPECT_TRUE(At<BoxCollider>(root, "Block")->isTrigger());
  EXPECT_EQ(At<Slider>(root, "Canvas/Slider")->value(), 3.0f);  // clamped to the template's range
  EXPECT_EQ(Rect(root, "Canvas/Play")->anchoredPosition, Vector2(1, 2));
  // The rule also holds inside the nested Rect record: anchoredPosition was named and changed,
  // sizeDelta was not and keeps its value.
  EXPECT_EQ(Rect(root, "Canvas/Play")->sizeDelta, Vector2(200, 80));
}

TEST_F(EngineTypesTest, BadValuesAreContentErrorsNamingFileObjectAndField) {
  GameObject* root = Make("Assets/Prefabs/Broken.prefab");
  // Bad values do not stop the prefab from being made, which is what lets one load report all of
  // the errors below.
  ASSERT_TRUE(root);
  // Errors inside the material name the .mat file and not the prefab that uses it. The constraints
  // entry stops at "is not a member of", since the entries are searched for as parts of the full
  // text.
  const std::vector<std::string> expected = {
      "Assets/Prefabs/Broken.prefab: Broken: MeshFilter.mesh: unknown shape 'Blob'",
      "Assets/Materials/Broken.mat: Properties._Colour: shader 'Shaders/Lit' has no property '_Colour'",
      "Assets/Materials/Broken.mat: Properties._RimPower: expected a number, got a string",
      "Assets/Materials/Broken.mat: Properties._MainTex: unknown key 'Assets/Textures/None.png': no file "
      "Assets/Textures/None.png in the content",
      "Assets/Prefabs/Broken.prefab: Broken: TextMesh.font: unknown font 'Fonts/Missing.ttf'",
      "Assets/Prefabs/Broken.prefab: Broken: Rigidbody.constraints[0]: 'FreezeSideways' is not a member of",
      "Assets/Prefabs/Broken.prefab: Broken: BoxCollider.size: expected 3 numbers, got 2",
  };
  const std::string all = Errors();
  for (const std::string& e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\n" << all;
  // The search above cannot notice extra errors. The count closes that gap: seven entries, so
  // exactly seven errors.
  EXPECT_EQ(store().errors().count(), expected.size()) << all;
  // The usable parts still load: the material with its good values, the collider's default size.
  EXPECT_EQ(root->GetComponent<MeshRenderer>()->sharedMaterial()->shader()->name, "Shaders/Lit");
  EXPECT_EQ(root->GetComponent<BoxCollider>()->size(), Vector3(1));
}

TEST_F(EngineTypesTest, AnimationCurveFieldsReadEveryWrittenForm) {
  struct Case {
    const char* json;
    float at;        // time to evaluate
    float expected;  // value there
  };
  // The constant gives 0.75 at any time. In the linear curve, 1.5 lies halfway between the keys
  // (1, 10) and (2, 0), so the value is 5. The last curve has equal values and flat tangents, so
  // it stays at 1 between its keys.
  const Case cases[] = {
      {"0.75", 3.0f, 0.75f},              // constant
      {"[[0, 0], [1, 10]]", 0.5f, 5.0f},  // smooth, two keys
      {R"({"tangents": "linear", "keys": [[0, 0], [1, 10], [2, 0]]})", 1.5f, 5.0f},
      {R"([{"time": 0, "value": 1, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0}])", 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve;
    ReadContext ctx;
    ctx.errors = &store().errors();
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(Json::parse(c.json), curve, ctx)) << c.json << Errors();
    EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-4f) << c.json;
    // Written back and read again, it is the same curve.
    AnimationCurve again;
    // The written form may differ from the one read, for example for the constant, so the test
    // compares the value at the same time and not the JSON.
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(FieldCodec<AnimationCurve>::Write(curve, {}), again, ctx));
    EXPECT_NEAR(again.Evaluate(c.at), c.expected, 1e-4f) << c.json;
  }
  AnimationCurve bad;
  ReadContext ctx;
  ctx.errors = &store().errors();
  ctx.file = "x.prefab";
  ctx.field = "Mover._Curve";
  // The second key has time 0 after time 1, so the read must return false as well as report the
  // error.
  EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(Json::parse("[[1, 0], [0, 1]]"), bad, ctx));
  // File and field come from the context set above. No object path was set, so the message goes
  // straight from the file to the field. The newest error is last in the list.
  EXPECT_EQ(store().errors().list().back().ToString(), "x.prefab: Mover._Curve: key times must increase");
}

}  // namespace
