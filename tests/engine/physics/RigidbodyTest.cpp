// Dynamic bodies: gravity and extra gravity, force modes, explosions with falloff, sleeping,
// kinematic bodies following their transforms, joints, and 3D ray casts.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace Engine;

namespace FrostlineTest {
namespace {

class ExtraGravity : public Behaviour {
 protected:
  void FixedUpdate() override {
    GetComponent<Rigidbody>()->AddForce(Physics::gravity(), ForceMode::Acceleration);
  }
};

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, ExtraGravityAccelerationDoublesTheFall) {
  GameObject* plain = Make("Plain", Vector3(0, 0, 0));
  Rigidbody* a = WithBody(plain, false);
  WithCollider<SphereCollider>(plain);
  GameObject* heavy = Make("Heavy", Vector3(5, 0, 0));
  Rigidbody* b = WithBody(heavy, false);
  b->SetMass(7.0f);  // acceleration ignores mass
  WithCollider<SphereCollider>(heavy);
  heavy->AddComponent<ExtraGravity>();
  GameObject* floating = Make("Floating", Vector3(10, 0, 0));
  WithBody(floating, false, false);

  Steps(50);  // one second
  EXPECT_NEAR(a->velocity().y, -9.81f, 0.01f);
  EXPECT_NEAR(b->velocity().y, -2.0f * 9.81f, 0.01f);
  // The transform follows the body: about 0.5 a t^2 (semi-implicit steps add one step's worth).
  EXPECT_NEAR(heavy->transform()->position().y, -9.81f, 0.3f);
  EXPECT_NEAR(plain->transform()->position().y, -0.5f * 9.81f, 0.15f);
  EXPECT_EQ(floating->transform()->position().y, 0.0f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step of a 2 kg body pushed with 10 along +X
  } cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    GameObject* go = Make("Body", Vector3(0, 0, 0));
    Rigidbody* rb = WithBody(go, false, false);
    rb->SetMass(2.0f);
    rb->SetAngularDrag(0.0f);
    WithCollider<BoxCollider>(go);
    rb->AddForce(Vector3(10, 0, 0), k.mode);
    rb->AddTorque(Vector3(0, 10, 0), k.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, k.expected, 1e-4f);
    // A unit box of 2 kg has inertia 2/6 about each axis.
    const float inertia = 2.0f / 6.0f;
    const float spin = k.mode == ForceMode::Force          ? 10.0f / inertia * 0.02f
                       : k.mode == ForceMode::Acceleration ? 10.0f * 0.02f
                       : k.mode == ForceMode::Impulse      ? 10.0f / inertia
                                                           : 10.0f;
    EXPECT_NEAR(rb->angularVelocity().y, spin, spin * 0.02f);
    Object::DestroyImmediate(go);
  }
}

TEST_F(RigidbodyTest, RelativeForceUsesTheBodyAxes) {
  GameObject* go = Make("Body", Vector3(0, 0, 0));
  go->transform()->SetEulerAngles(Vector3(0, 90, 0));  // local +Z is world +X
  Rigidbody* rb = WithBody(go, false, false);
  WithCollider<BoxCollider>(go);
  rb->AddRelativeForce(Vector3(0, 0, 3), ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesAwayWithFalloff) {
  const Vector3 centre(0, 0, 0);
  struct Case {
    Vector3 position;
    float expectedSpeed;  // impulse 10 on 1 kg, falling off linearly to 0 at radius 5
  } cases[] = {
      {Vector3(1, 0, 0), 8.0f}, {Vector3(0, 0, -3), 4.0f}, {Vector3(0, 6, 0), 0.0f},  // beyond the radius
  };
  std::vector<Rigidbody*> bodies;
  for (const Case& k : cases) {
    GameObject* go = Make("Piece", k.position);
    bodies.push_back(WithBody(go, false, false));
    WithCollider<SphereCollider>(go)->SetRadius(0.2f);
  }
  for (Rigidbody* rb : bodies) rb->AddExplosionForce(10.0f, centre, 5.0f, 0.0f, ForceMode::Impulse);
  Steps(1);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Vector3 v = bodies[i]->velocity();
    EXPECT_NEAR(glm::length(v), cases[i].expectedSpeed, 1e-3f);
    if (cases[i].expectedSpeed > 0) {
      EXPECT_GT(glm::dot(v, cases[i].position - centre), 0.0f);  // away from the centre
    }
  }
  // The upwards modifier lowers the centre, so a body level with it is thrown up as well.
  GameObject* go = Make("Side", Vector3(2, 0, 0));
  Rigidbody* side = WithBody(go, false, false);
  WithCollider<SphereCollider>(go)->SetRadius(0.2f);
  side->AddExplosionForce(10.0f, centre, 5.0f, 1.0f, ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(side->velocity().y, 1.0f);
  EXPECT_GT(side->velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndCentreOfMassIsWorldSpace) {
  GameObject* go = Make("Enemy", Vector3(0, 0, 0));
  Rigidbody* rb = WithBody(go, true);
  WithCollider<SphereCollider>(go)->SetCenter(Vector3(0, 1, 0));
  Steps(1);
  go->transform()->SetPosition(Vector3(1, 0, 0));
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 1.0f / 0.02f, 1e-2f);  // derived from the move
  EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 1.0f, 1e-5f);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 0, 0));  // never written back
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, RestingBodySleepsAndWakesOnDemand) {
  GameObject* floor = Make("Floor", Vector3(0, -0.5f, 0));
  WithCollider<BoxCollider>(floor)->SetSize(Vector3(10, 1, 10));
  GameObject* go = Make("Box", Vector3(0, 0.5f, 0));
  Rigidbody* rb = WithBody(go, false);
  WithCollider<BoxCollider>(go);
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);  // forces wake it
  EXPECT_FALSE(rb->IsSleeping());
  Steps(5);
  EXPECT_GT(go->transform()->position().y, 0.6f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
  GameObject* go = Make("Body", Vector3(0, 0, 0));
  Rigidbody* rb = WithBody(go, false);
  WithCollider<BoxCollider>(go);
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
  rb->AddTorque(Vector3(5, 5, 5), ForceMode::VelocityChange);
  Steps(10);
  EXPECT_EQ(go->transform()->position().y, 0.0f);
  EXPECT_GT(go->transform()->position().x, 0.1f);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ConfigurableJointHoldsOrFreesEachAxis) {
  struct Case {
    const char* name;
    ConfigurableJointMotion y;
    float linearLimit;
    float minDrop, maxDrop;  // how far the bone falls in a second
  } cases[] = {
      {"locked", ConfigurableJointMotion::Locked, 0.0f, 0.0f, 0.02f},
      {"limited", ConfigurableJointMotion::Limited, 0.5f, 0.45f, 0.55f},
      {"free", ConfigurableJointMotion::Free, 0.0f, 4.0f, 6.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* head = Make("Head", Vector3(0, 5, 0));
    Rigidbody* parent = WithBody(head, true);
    GameObject* hair = Make("Hair", Vector3(0, 4, 0));
    WithBody(hair, false);
    WithCollider<SphereCollider>(hair)->SetRadius(0.1f);
    auto* joint = hair->AddComponent<ConfigurableJoint>();
    joint->xMotion = ConfigurableJointMotion::Locked;
    joint->zMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = k.y;
    joint->linearLimit = k.linearLimit;
    joint->SetConnectedBody(parent);
    Steps(50);
    EXPECT_TRUE(joint->built());
    const float drop = 4.0f - hair->transform()->position().y;
    EXPECT_GE(drop, k.minDrop);
    EXPECT_LE(drop, k.maxDrop);
    EXPECT_NEAR(hair->transform()->position().x, 0.0f, 0.01f);
    Object::DestroyImmediate(hair);
    Object::DestroyImmediate(head);
  }
}

TEST_F(RigidbodyTest, JointSpringPullsTheBoneBackToRest) {
  GameObject* head = Make("Head", Vector3(0, 5, 0));
  Rigidbody* parent = WithBody(head, true);
  GameObject* hair = Make("Hair", Vector3(0, 4, 0));
  Rigidbody* rb = WithBody(hair, false, false);
  WithCollider<SphereCollider>(hair)->SetRadius(0.1f);
  auto* joint = hair->AddComponent<ConfigurableJoint>();
  joint->linearSpring = 200.0f;
  joint->linearDamper = 5.0f;
  joint->SetConnectedBody(parent);
  Steps(1);
  rb->AddForce(Vector3(3, 0, 0), ForceMode::VelocityChange);
  Steps(10);
  EXPECT_GT(hair->transform()->position().x, 0.05f);  // swung out
  Steps(150);
  EXPECT_NEAR(hair->transform()->position().x, 0.0f, 0.02f);  // and settled back
}

TEST_F(RigidbodyTest, RaycastReturnsTheNearestHitOnTheMaskedLayers) {
  GameObject* nearBox = Make("Near", Vector3(0, 0, 5));
  nearBox->SetLayer(8);
  WithCollider<BoxCollider>(nearBox);
  GameObject* farBox = Make("Far", Vector3(0, 0, 10));
  WithCollider<BoxCollider>(farBox);
  GameObject* zone = Make("Zone", Vector3(0, 0, 2));
  WithCollider<SphereCollider>(zone, true);
  GameObject* ignored = Make("Ignored", Vector3(0, 0, 1));
  ignored->SetLayer(2);  // "Ignore Raycast"
  WithCollider<SphereCollider>(ignored);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 100.0f));
  EXPECT_EQ(hit.collider->gameObject(), zone);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  PhysicsWorld::Of().queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 100.0f));
  EXPECT_EQ(hit.collider->gameObject(), nearBox);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 100.0f,
                               PhysicsWorld::kDefaultRaycastLayers & ~(1u << 8)));
  EXPECT_EQ(hit.collider->gameObject(), farBox);
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 9.0f,
                                PhysicsWorld::kDefaultRaycastLayers & ~(1u << 8)));
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 1, 0), hit, 100.0f));

  // Moved colliders are found where they are now, without a step in between.
  farBox->transform()->SetPosition(Vector3(0, 20, 0));
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 1, 0), hit, 100.0f));
  EXPECT_EQ(hit.collider->gameObject(), farBox);
}

// Bodies without solid colliders (rising balloons, confetti) are left out of the broadphase's
// per-step refresh: once one gets a collider far from where it started, it must pair there.
TEST_F(RigidbodyTest, ABodyThatGetsItsFirstColliderAfterFlyingAwayPairsWhereItIsNow) {
  GameObject* zone = Make("Zone", Vector3(0, 20, 0));
  WithCollider<BoxCollider>(zone, true)->SetSize(Vector3(4, 4, 4));
  ContactLog* zoneLog = Logged(zone);
  GameObject* balloon = Make("Balloon", Vector3(0, 0, 0));
  Rigidbody* rb = WithBody(balloon, false, false);
  rb->SetVelocity(Vector3(0, 10, 0));
  Steps(100);  // 2 s at 10 m/s: through the zone and on to y = 20
  EXPECT_NEAR(balloon->transform()->position().y, 20.0f, 0.1f);
  EXPECT_EQ(zoneLog->enters, 0) << "a body without colliders touches nothing";
  PhysicsWorld::Of().queriesHitTriggers = false;  // rays see the balloon, not the zone round it
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(-5, 20, 0), Vector3(1, 0, 0), hit, 10.0f)) << "nor is it hit";

  rb->SetVelocity(Vector3(0));
  WithCollider<SphereCollider>(balloon)->SetRadius(0.5f);
  Steps(2);
  EXPECT_EQ(zoneLog->enters, 1);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, -5), Vector3(0, 0, 1), hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject(), balloon);
}

TEST_F(RigidbodyTest, WorldGravityIsASetting) {
  GameObject* go = Make("Body", Vector3(0, 0, 0));
  Rigidbody* rb = WithBody(go, false);
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  Physics::SetGravity(Vector3(0, 0, 5));
  Steps(50);
  EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace FrostlineTest

namespace FrostlineTest {
namespace {

TEST_F(RigidbodyTest, CollidersFollowBodiesAddedRemovedOrSwitchedToDynamic) {
  GameObject* floor = Make("Floor", Vector3(0, -0.5f, 0));
  WithCollider<BoxCollider>(floor)->SetSize(Vector3(10, 1, 10));
  ContactLog* floorLog = Logged(floor);
  GameObject* crate = Make("Crate", Vector3(0, 3, 0));
  Collider* box = WithCollider<BoxCollider>(crate);
  Steps(5);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(crate->transform()->position().y, 3.0f);  // static until it has a body

  Rigidbody* rb = WithBody(crate, true);
  Steps(5);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(crate->transform()->position().y, 3.0f);  // kinematic: stays where its transform is

  rb->SetIsKinematic(false);
  Steps(100);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(floorLog->enters, 1);

  // Without its body the crate is static again: two statics do not report, so the pair exits.
  Object::DestroyImmediate(rb);
  Steps(2);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(floorLog->exits, 1);
}

// A cosmetic body (swinging hair) stops while the world draws nothing: it hangs where its moving
// parent puts it, its joint is not solved and kicks do nothing; a body that matters keeps falling.
// Switched back on, it swings again.
TEST_F(RigidbodyTest, CosmeticBodiesRestWhileNothingIsDrawn) {
  GameObject* head = Make("Head", Vector3(0, 2, 0));
  WithBody(head, true, false);
  GameObject* tail = Make("Tail", Vector3(0, 0, 0));
  tail->transform()->SetParent(head->transform(), false);
  tail->transform()->SetLocalPosition(Vector3(0, -0.1f, 0));
  Rigidbody* tailBody = WithBody(tail, false);
  tailBody->SetCosmetic(true);
  auto* ball = WithCollider<SphereCollider>(tail);
  ball->SetRadius(0.03f);
  ball->SetCenter(Vector3(0, -0.2f, 0));
  auto* joint = tail->AddComponent<ConfigurableJoint>();
  joint->connectedBody = head->GetComponent<Rigidbody>();
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularXMotion = joint->angularZMotion = ConfigurableJointMotion::Free;
  GameObject* stone = Make("Stone", Vector3(5, 0, 0));
  WithBody(stone, false);
  WithCollider<SphereCollider>(stone);
  auto swingAngle = [&] { return glm::angle(tail->transform()->localRotation()); };

  tailBody->AddForce(Vector3(2, 0, 0), ForceMode::VelocityChange);
  Steps(5);
  EXPECT_GT(swingAngle(), 0.05f);  // simulated by default: the kick swings it

  PhysicsWorld::Of().simulateCosmetic = false;
  tail->transform()->SetLocalPosition(Vector3(0, -0.1f, 0));
  tail->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
  const float stoneY = stone->transform()->position().y;
  for (int i = 0; i < 10; ++i) {
    head->transform()->Translate(Vector3(0.3f, 0, 0), Space::World);
    tailBody->AddForce(Vector3(2, 0, 0), ForceMode::VelocityChange);
    Steps(1);
  }
  EXPECT_EQ(tail->transform()->localRotation(), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(tail->transform()->localPosition(), Vector3(0, -0.1f, 0));
  EXPECT_EQ(tailBody->velocity(), Vector3(0.0f));
  EXPECT_LT(stone->transform()->position().y, stoneY - 0.1f);

  PhysicsWorld::Of().simulateCosmetic = true;
  tailBody->AddForce(Vector3(2, 0, 0), ForceMode::VelocityChange);
  Steps(5);
  EXPECT_GT(swingAngle(), 0.05f);
}

}  // namespace
}  // namespace FrostlineTest
