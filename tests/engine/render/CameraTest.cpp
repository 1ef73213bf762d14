/*
 * Checks the camera's mapping between world and screen in both directions, and which camera counts
 * as the main one. Each test starts with the fixture's camera at z = -10 on a 640 x 1136 screen.
 * The screen size is shared outside the fixture, so the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class CameraTest : public FrostlineTest::WorldFixture {
 protected:
  Camera* cam_ = nullptr;
  void SetUp() override {
    Screen::SetSize(640, 1136);
    auto* go = GameObject::Create("Camera");
    cam_ = go->AddComponent<Camera>();
    go->transform()->SetPosition({0, 0, -10});
  }
};

TEST_F(CameraTest, LeftHandedViewPutsPlusXRightAndPlusYUp) {
  const Vector3 centre = cam_->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 568.0f, 1e-3f);
  // The z of a screen point is its distance along the view, 0 - (-10) = 10; ScreenToWorldPoint
  // needs it to find the way back.
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  EXPECT_GT(cam_->WorldToScreenPoint({1, 0, 0}).x, 320.0f);
  EXPECT_GT(cam_->WorldToScreenPoint({0, 1, 0}).y, 568.0f);
  // Turned to look along +X, world +Z is on its left.
  cam_->transform()->SetEulerAngles({0, 90, 0});
  // Seen from the camera the point is 5 ahead and 1 towards +Z, so it must land left of the
  // middle, 320.
  EXPECT_LT(cam_->WorldToScreenPoint(Vector3(0, 0, -10) + Vector3(5, 0, 1)).x, 320.0f);
}

TEST_F(CameraTest, ScreenPointsRoundTripInBothProjections) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    cam_->orthographic = ortho;
    const Vector3 world(1.5f, -2.0f, 3.0f);
    const Vector3 screen = cam_->WorldToScreenPoint(world);
    const Vector3 back = cam_->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
    const Ray ray = cam_->ScreenPointToRay({screen.x, screen.y});
    // The dot product is the distance along the ray to the spot nearest the world point. This
    // relies on the direction having unit length.
    const Vector3 onRay = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
    EXPECT_NEAR(glm::length(onRay - world), 0.0f, 1e-2f);
  }
  cam_->orthographic = true;
  cam_->orthographicSize = 5.0f;
  // The orthographic size is half the visible height: 5 units above the axis is 568 + 568 = 1136,
  // the top edge.
  EXPECT_NEAR(cam_->WorldToScreenPoint({0, 5, 0}).y, 1136.0f, 1e-2f);
}

// Points are put on screen many times a frame, so the camera keeps its matrices between asks:
// each thing they are built from must still move the picture at once.
TEST_F(CameraTest, EveryChangeToPoseOrLensMovesTheScreenPointAtOnce) {
  auto* rig = GameObject::Create("Rig");
  cam_->transform()->SetParent(rig->transform(), true);
  const Vector3 world(1.5f, -2.0f, 3.0f);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes pile up and their order matters: the field of view must change while the camera is
  // still in perspective, and the orthographic size only counts once the camera is orthographic.
  const Change changes[] = {
      {"own position", [&] { cam_->transform()->SetPosition({0, 1, -10}); }},
      {"parent moved", [&] { rig->transform()->SetPosition({2, 0, 0}); }},
      {"parent turned", [&] { rig->transform()->SetEulerAngles({0, 5, 0}); }},
      {"own rotation", [&] { cam_->transform()->SetLocalEulerAngles({3, 0, 0}); }},
      {"field of view", [&] { cam_->fieldOfView = 40.0f; }},
      {"screen size", [&] { Screen::SetSize(720, 1136); }},
      {"viewport", [&] { cam_->rect = Rect{0.0f, 0.0f, 0.5f, 1.0f}; }},
      {"orthographic", [&] { cam_->orthographic = true; }},
      {"orthographic size", [&] { cam_->orthographicSize = 3.0f; }},
  };
  Vector3 before = cam_->WorldToScreenPoint(world);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    const Vector3 now = cam_->WorldToScreenPoint(world);
    // Compared with the point after the previous change, so a matrix left stale gives a distance
    // of 0 and names its cause in the trace.
    EXPECT_GT(glm::length(now - before), 1e-3f);
    // The inverse mapping must be refreshed as well, or the point would come back to where the old
    // matrices put it.
    const Vector3 back = cam_->ScreenToWorldPoint(now);
    EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-2f);
    before = now;
  }
  Screen::SetSize(640, 1136);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  auto* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam_);
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  // A disabled camera is passed over even when it has the tag.
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), cam_);
}

}  // namespace
