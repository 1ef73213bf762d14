// Screen, world and rect-local conversions, for overlay canvases and canvases seen through a camera.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "UIFixture.h"
#include "engine/ui/RectTransformUtility.h"

using namespace Engine;
using FrostlineTest::UIFixture;

namespace {

// Stands in for a real camera: it is a component, so it can live on a GameObject, and it hands the
// canvas whatever matrices the test has stored.
class TestCamera : public Component, public ICanvasCamera {
 public:
  CameraProjection projection;
  CameraProjection canvasProjection() const override { return projection; }
};

class ConversionTest : public UIFixture {
 protected:
  TestCamera* MakeCamera(bool ortho) {
    auto* cam = GameObject::Create("Camera")->AddComponent<TestCamera>();
    // The camera sits away from the origin, so a conversion that ignored the view matrix would
    // give wrong positions.
    cam->projection.view = glm::lookAt(Vector3(3, 2, -10), Vector3(3, 2, 0), Vector3(0, 1, 0));
    // Both projections have the 640 by 1136 proportions of the screen: 6.4 by 11.36 units for the
    // orthographic one.
    cam->projection.projection = ortho
                                     ? glm::ortho(-3.2f, 3.2f, -5.68f, 5.68f, 0.1f, 1000.0f)
                                     : glm::perspective(glm::radians(60.0f), 640.0f / 1136.0f, 0.1f, 1000.0f);
    return cam;
  }
};

TEST_F(ConversionTest, CameraCanvasCoversTheViewAndRoundTrips) {
  // Object names differ between passes because Drawn finds a graphic by its name.
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    TestCamera* cam = MakeCamera(ortho);
    GameObject* canvasGo = MakeCanvas();
    auto* canvas = canvasGo->GetComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 50;
    Image* full = MakeImage(ortho ? "full-o" : "full-p", canvasGo, {0, 0}, {0, 0});
    // Anchors at opposite corners with zero size stretch the image over the whole canvas, so its
    // drawn rectangle shows what the canvas covers.
    Rt(full->gameObject())->anchorMin = Vector2(0, 0);
    Rt(full->gameObject())->anchorMax = Vector2(1, 1);
    Image* icon = MakeImage(ortho ? "icon-o" : "icon-p", canvasGo, {-200, 300}, {40, 40});
    Rt(icon->gameObject())->SetLocalEulerAngles({0, 0, 30});
    Step();

    const Rect r = Drawn(ortho ? "full-o" : "full-p");
    EXPECT_NEAR(r.x, 0, 0.05f);
    EXPECT_NEAR(r.y, 0, 0.05f);
    EXPECT_NEAR(r.width, 640, 0.05f);
    EXPECT_NEAR(r.height, 1136, 0.05f);
    // The icon is turned by 30 degrees, which enlarges its drawn bounds but keeps their centre, so
    // only the centre is compared: y is 568 + 300 = 868.
    const Rect ir = Drawn(ortho ? "icon-o" : "icon-p");
    EXPECT_NEAR(ir.x + ir.width * 0.5f, 120, 0.05f);  // 320 - 200, canvas units are pixels here
    EXPECT_NEAR(ir.y + ir.height * 0.5f, 868, 0.05f);

    // world -> screen -> world on the rect's plane -> local -> back.
    RectTransform* rt = Rt(icon->gameObject());
    // A point off the centre makes the rotation count, and it is still inside the 40 by 40 icon,
    // so the hit test below must find the icon.
    const Vector3 world = rt->TransformPoint(Vector3(7, -5, 0));
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, world);
    Vector3 back;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screen, cam, back));
    EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, cam, local));
    EXPECT_NEAR(local.x, 7, 1e-2f);
    EXPECT_NEAR(local.y, -5, 1e-2f);
    // The depth returned with the screen point is the distance from the camera, here the canvas's
    // planeDistance.
    EXPECT_NEAR(cam->projection.WorldToScreenPoint(world).z, 50, 1e-2f);
    EXPECT_EQ(HitAt(screen), icon->gameObject());
    // Clears this pass's objects so that the next one is not drawn or hit together with them.
    Object::DestroyImmediate(canvasGo);
    Object::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(ConversionTest, OverlayCanvasUsesPixelsAsWorldUnits) {
  Screen::SetSize(1080, 1920);
  GameObject* canvasGo = MakeCanvas();
  GameObject* panel = MakeRect("panel", canvasGo, {100, -50}, {200, 100});
  Rt(panel)->SetLocalScale({2, 2, 1});
  // Applies the new screen size and layout at once, without running a frame.
  Canvas::ForceUpdateCanvases();
  RectTransform* rt = Rt(panel);
  // Canvas units grow with the screen width: 1080 / 640 = 1.6875 pixels each, which puts the
  // panel's centre at (708.75, 875.625).
  const float scale = 1080.0f / 640.0f;
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, rt->position());
  EXPECT_NEAR(screen.x, 540 + 100 * scale, 1e-3f);
  EXPECT_NEAR(screen.y, 960 - 50 * scale, 1e-3f);
  Vector2 local;
  // Ten local units cover 10 * 2 * 1.6875 = 33.75 pixels, since the panel's own scale of 2 applies
  // on top of the canvas scale.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *rt, screen + Vector2(2 * scale * 10, 0), nullptr, local));
  EXPECT_NEAR(local.x, 10, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Half the panel's width on screen is 100 * 2 * 1.6875 = 337.5 pixels, so 300 is inside and 400
  // is outside.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, screen + Vector2(300, 0), nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, screen + Vector2(400, 0), nullptr));
}

}  // namespace
