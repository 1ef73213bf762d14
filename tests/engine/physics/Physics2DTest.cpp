// 2D physics on Box2D: ray casts for touch (nearest collider, origin inside, masks) and bodies.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace Engine;

namespace FrostlineTest {
namespace {

class Physics2DTest : public PhysicsFixture {
 protected:
  GameObject* Box(const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = Make(name, Vector3(pos, 0.0f));
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
  }
};

TEST_F(Physics2DTest, RaycastHitsTheNearestColliderAndItsPoint) {
  GameObject* farBox = Box("Far", Vector2(10, 0), Vector2(2, 2));
  GameObject* nearBox = Box("Near", Vector2(5, 0), Vector2(2, 2));
  GameObject* circle = Make("Circle", Vector3(0, 5, 0));
  circle->AddComponent<CircleCollider2D>()->SetRadius(1.0f);

  RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), nearBox);
  EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

  hit = Physics2D::Raycast(Vector2(0, 0), Vector2(0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), circle);
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);

  // Layer masks and range.
  nearBox->SetLayer(5);
  hit = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 100.0f, ~(1u << 5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), farBox);
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 3.0f));
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 0), Vector2(-1, 0)));
}

TEST_F(Physics2DTest, RayStartingInsideAColliderHitsItAtTheOrigin) {
  // A touch cast from an orthographic camera has no direction in the plane.
  GameObject* button = Box("Button", Vector2(0, 0), Vector2(2, 1));
  Box("Other", Vector2(5, 0), Vector2(1, 1));
  RaycastHit2D hit = Physics2D::Raycast(Vector2(0.5f, 0.2f), Vector2(0, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), button);
  EXPECT_EQ(hit.point, Vector2(0.5f, 0.2f));
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 3), Vector2(0, 0)));
  // Disabled colliders and moved objects are seen at once.
  button->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0.5f, 0.2f), Vector2(0, 0)));
  button->GetComponent<BoxCollider2D>()->SetEnabled(true);
  button->transform()->SetPosition(Vector3(0, 3, 0));
  EXPECT_TRUE(Physics2D::Raycast(Vector2(0, 3), Vector2(0, 0)));
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.5f, 0.2f)), nullptr);
}

TEST_F(Physics2DTest, DynamicBodyFallsOntoAStaticBoxAndWritesItsPoseBack) {
  Box("Ground", Vector2(0, -0.5f), Vector2(20, 1));
  GameObject* ball = Make("Ball", Vector3(0, 3, 7));
  auto* rb = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  Steps(10);
  EXPECT_LT(rb->velocity().y, -1.0f);
  Steps(150);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(ball->transform()->position().z, 7.0f);  // the plane's depth is kept
  // A collider on the body is found by a ray cast where the body is now.
  RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 5), Vector2(0, -1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace FrostlineTest
