#include <gtest/gtest.h>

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
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  EXPECT_GT(cam_->WorldToScreenPoint({1, 0, 0}).x, 320.0f);
  EXPECT_GT(cam_->WorldToScreenPoint({0, 1, 0}).y, 568.0f);
  // Turned to look along +X, world +Z is on its left.
  cam_->transform()->SetEulerAngles({0, 90, 0});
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
    const Vector3 onRay = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
    EXPECT_NEAR(glm::length(onRay - world), 0.0f, 1e-2f);
  }
  cam_->orthographic = true;
  cam_->orthographicSize = 5.0f;
  EXPECT_NEAR(cam_->WorldToScreenPoint({0, 5, 0}).y, 1136.0f, 1e-2f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  auto* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam_);
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), cam_);
}

}  // namespace
