// 2D physics on Box2D: ray casts for touch (nearest collider, origin inside, masks) and bodies.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ext/CapsuleCollider2DExtension.h"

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

TEST_F(Physics2DTest, CapsuleHasRoundEndsAlongItsDirectionAndFollowsItsFields) {
  // A capsule 1 wide and 3 long at (10, 0): straight sides, half circles of radius 0.5 at the ends.
  struct Case {
    CapsuleDirection2D direction;
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {
      {CapsuleDirection2D::Vertical, {10.0f, 0.9f}, true},     // in the straight part, near its end
      {CapsuleDirection2D::Vertical, {10.45f, -0.9f}, true},   // the side of the straight part
      {CapsuleDirection2D::Vertical, {10.0f, 1.45f}, true},    // the tip of the round end
      {CapsuleDirection2D::Vertical, {10.45f, 1.45f}, false},  // the corner a box would have
      {CapsuleDirection2D::Vertical, {10.0f, -1.55f}, false},
      {CapsuleDirection2D::Horizontal, {11.4f, 0.0f}, true},
      {CapsuleDirection2D::Horizontal, {11.45f, 0.45f}, false},
      {CapsuleDirection2D::Horizontal, {10.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    GameObject* go = Make("Capsule", Vector3(10, 0, 0));
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetDirection(c.direction);
    capsule->SetSize(c.direction == CapsuleDirection2D::Vertical ? Vector2(1, 3) : Vector2(3, 1));
    EXPECT_EQ(capsule->OverlapPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    GameObject::DestroyImmediate(go);
  }

  // A ray along the axis meets the round end at its tip; shorter than wide, it is one circle.
  GameObject* go = Make("Capsule", Vector3(0, 0, 0));
  auto* capsule = go->AddComponent<CapsuleCollider2D>();
  Frostline::Ext::CapsuleCollider2DExtension::SetSize(*capsule, 1, 3);
  RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 5), Vector2(0, -1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  Frostline::Ext::CapsuleCollider2DExtension::SetSizeY(*capsule, 0.5f);
  EXPECT_EQ(capsule->size(), Vector2(1, 0.5f));
  EXPECT_TRUE(capsule->OverlapPoint(Vector2(0, 0.45f))) << "a circle as wide as the capsule";
  EXPECT_FALSE(capsule->OverlapPoint(Vector2(0.4f, 0.4f)));
  // Offsets move the shape and keep the other coordinate; the object's scale sizes it.
  Frostline::Ext::CapsuleCollider2DExtension::SetOffset(*capsule, 2, 1);
  Frostline::Ext::CapsuleCollider2DExtension::SetOffsetX(*capsule, 3);
  EXPECT_EQ(capsule->offset(), Vector2(3, 1));
  EXPECT_TRUE(capsule->OverlapPoint(Vector2(3, 1.45f)));
  go->transform()->SetLocalScale(Vector3(2, 2, 1));
  EXPECT_TRUE(capsule->OverlapPoint(Vector2(6, 2.9f)));
}

}  // namespace
}  // namespace FrostlineTest
