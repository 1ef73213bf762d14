// Enter / stay / exit delivery: the swept attack capsule, triggers versus physical contacts,
// who receives the messages, layer and ignore filtering, and colliders changed by callbacks.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace Engine;

namespace FrostlineTest {
namespace {

// Moves its object along +Z every physics step and, like the skater's attack capsule, stretches
// the capsule back over the distance travelled since the previous step.
class Sweeper : public Behaviour {
 public:
  float speed = 0.0f;
  bool sweep = true;
  CapsuleCollider* capsule = nullptr;

 protected:
  void Start() override { previous_ = transform()->position(); }
  void FixedUpdate() override {
    transform()->Translate(Vector3(0, 0, speed * Time::deltaTime()), Space::World);
    if (!sweep) return;
    const Vector3 now = transform()->position();
    const float m = glm::length(now - previous_);
    capsule->SetHeight(m);
    capsule->SetCenter(Vector3(capsule->center().x, capsule->center().y, -0.5f * m));
    previous_ = now;
  }

 private:
  Vector3 previous_{0.0f};
};

class ContactTest : public PhysicsFixture {
 protected:
  // A row of thin static triggers across the capsule's path, and the capsule on a kinematic body.
  struct Course {
    std::vector<ContactLog*> gates;
    Sweeper* sweeper = nullptr;
    ContactLog* skater = nullptr;
  };
  Course BuildCourse(int gates, float spacing, float speed, bool sweep) {
    Course c;
    for (int i = 0; i < gates; ++i) {
      GameObject* g = Make("Gate" + std::to_string(i), Vector3(0, 0, 5.0f + spacing * i));
      WithCollider<BoxCollider>(g, true)->SetSize(Vector3(2, 2, 0.5f));
      c.gates.push_back(Logged(g));
    }
    GameObject* s = Make("Skater", Vector3(0, 0, 0));
    WithBody(s, true);
    auto* capsule = WithCollider<CapsuleCollider>(s, true);
    capsule->SetRadius(0.3f);
    capsule->SetDirection(2);
    capsule->SetHeight(0.6f);
    c.sweeper = s->AddComponent<Sweeper>();
    c.sweeper->speed = speed;
    c.sweeper->sweep = sweep;
    c.sweeper->capsule = capsule;
    c.skater = Logged(s);
    return c;
  }
};

TEST_F(ContactTest, SweptCapsuleEntersAndExitsEveryTriggerOnceAtSkaterSpeeds) {
  for (float speed : {10.0f, 20.0f, 80.0f}) {
    SCOPED_TRACE(speed);
    log_.clear();
    Course c = BuildCourse(12, 3.3f, speed, true);
    const float length = 5.0f + 3.3f * 12 + 2.0f;
    Steps(static_cast<int>(length / (speed * 0.02f)) + 5);
    for (ContactLog* g : c.gates) {
      const std::string name = g->gameObject()->name();
      EXPECT_EQ(g->enters, 1) << name;
      EXPECT_EQ(g->exits, 1) << name;
      EXPECT_EQ(Count(name + ":TriggerEnter:Skater"), 1u);
      EXPECT_EQ(Count("Skater:TriggerEnter:" + name), 1u);
      EXPECT_EQ(Count("Skater:TriggerExit:" + name), 1u);
    }
    EXPECT_EQ(c.skater->enters, 12);
    EXPECT_EQ(c.skater->exits, 12);
    Object::DestroyImmediate(c.skater->gameObject());
    for (ContactLog* g : c.gates) Object::DestroyImmediate(g->gameObject());
  }
}

TEST_F(ContactTest, UnsweptCapsuleSkipsTriggersAtHighSpeed) {
  // Guards the test above: without the stretch, 1.6 units per step jumps over 0.5-unit gates.
  Course c = BuildCourse(12, 3.3f, 80.0f, false);
  Steps(40);
  int missed = 0;
  for (ContactLog* g : c.gates) missed += g->enters == 0 ? 1 : 0;
  EXPECT_GT(missed, 0);
}

TEST_F(ContactTest, StayRepeatsEveryStepWhileOverlapping) {
  GameObject* zone = Make("Zone", Vector3(0, 0, 0));
  WithCollider<BoxCollider>(zone, true)->SetSize(Vector3(4, 4, 4));
  ContactLog* zl = Logged(zone);
  GameObject* s = Make("Skater", Vector3(0, 0, 0));
  WithBody(s, true);
  WithCollider<SphereCollider>(s);
  Steps(5);
  EXPECT_EQ(zl->enters, 1);
  EXPECT_EQ(zl->stays, 4);
  s->transform()->SetPosition(Vector3(0, 10, 0));
  Steps(2);
  EXPECT_EQ(zl->exits, 1);
  EXPECT_EQ(zl->stays, 4);
}

TEST_F(ContactTest, TriggersReportTriggerMessagesAndSolidsCollisionMessages) {
  // A dynamic ball falls through a trigger onto a solid floor; its collider sits on a child.
  GameObject* floor = Make("Floor", Vector3(0, -0.5f, 0));
  WithCollider<BoxCollider>(floor)->SetSize(Vector3(10, 1, 10));
  ContactLog* floorLog = Logged(floor);
  GameObject* zone = Make("Zone", Vector3(0, 3, 0));
  WithCollider<BoxCollider>(zone, true)->SetSize(Vector3(4, 0.5f, 4));
  ContactLog* zoneLog = Logged(zone);
  GameObject* ball = Make("Ball", Vector3(0, 6, 0));
  WithBody(ball, false);
  ContactLog* ballLog = Logged(ball);
  GameObject* part = Make("BallPart", Vector3(0, 6, 0));
  part->transform()->SetParent(ball->transform());
  WithCollider<SphereCollider>(part);
  ContactLog* partLog = Logged(part);

  Steps(150);
  EXPECT_EQ(Count("Zone:TriggerEnter:BallPart"), 1u);
  EXPECT_EQ(Count("Zone:TriggerExit:BallPart"), 1u);
  EXPECT_EQ(Count("BallPart:TriggerEnter:Zone"), 1u);
  EXPECT_EQ(Count("Ball:TriggerEnter:Zone"), 1u);  // the body's object hears its child collider
  EXPECT_EQ(Count("Floor:CollisionEnter:BallPart"), 1u);
  EXPECT_EQ(Count("Ball:CollisionEnter:Floor"), 1u);
  EXPECT_EQ(Count("BallPart:CollisionEnter:Floor"), 1u);
  EXPECT_EQ(Count("Zone:CollisionEnter:BallPart"), 0u);
  EXPECT_EQ(Count("Floor:TriggerEnter:BallPart"), 0u);
  EXPECT_EQ(floorLog->exits, 0);  // resting on it
  EXPECT_GT(floorLog->stays, 10);
  EXPECT_EQ(zoneLog->enters, 1);

  // The record seen by the ball: contacts with the floor's normal pushing it up, and the floor
  // approaching it upwards (it was falling).
  EXPECT_GT(ballLog->enterContacts, 0);
  EXPECT_NEAR(ballLog->enterNormal.y, 1.0f, 1e-3f);
  EXPECT_GT(ballLog->enterRelativeVelocity.y, 5.0f);
  EXPECT_NEAR(floorLog->enterNormal.y, -1.0f, 1e-3f);
  EXPECT_LT(floorLog->enterRelativeVelocity.y, -5.0f);
  EXPECT_EQ(partLog->enters, 2);
  // The ball came to rest on the floor and its transform followed the body.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  // Ray casts find the body's part where the body is now.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 2, 0), Vector3(0, -1, 0), hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject(), part);
  EXPECT_EQ(hit.rigidbody(), ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
}

TEST_F(ContactTest, DynamicBodiesReportContactsWithEachOther) {
  // Two bodies, each with two solid parts: the record names the part that touched.
  GameObject* floor = Make("Floor", Vector3(0, -0.5f, 0));
  WithCollider<BoxCollider>(floor)->SetSize(Vector3(10, 1, 10));
  GameObject* lower = Make("Lower", Vector3(0, 0.5f, 0));
  WithBody(lower, false)->SetConstraints(RigidbodyConstraints::FreezeRotation);
  WithCollider<BoxCollider>(lower);
  WithCollider<SphereCollider>(lower)->SetCenter(Vector3(3, 0, 0));
  GameObject* upper = Make("Upper", Vector3(0, 2, 0));
  WithBody(upper, false)->SetConstraints(RigidbodyConstraints::FreezeRotation);
  WithCollider<SphereCollider>(upper)->SetCenter(Vector3(-3, 0, 0));
  GameObject* top = Make("Top", Vector3(0, 2, 0));
  top->transform()->SetParent(upper->transform());
  WithCollider<BoxCollider>(top);
  Logged(lower);
  Logged(top);
  Steps(60);
  EXPECT_EQ(Count("Lower:CollisionEnter:Top"), 1u);
  EXPECT_EQ(Count("Top:CollisionEnter:Lower"), 1u);
  EXPECT_EQ(Count("Lower:CollisionEnter:Floor"), 2u);  // box and sphere are separate pairs
  EXPECT_EQ(Count("Lower:CollisionEnter:Upper"), 0u);  // the upper sphere lands beside it
  EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.1f);
}

TEST_F(ContactTest, PairsNeedABodyAndLayersThatMeet) {
  struct Case {
    const char* name;
    int layerA, layerB;
    bool bodyA;
    bool ignore;
    bool expectContact;
  } cases[] = {
      {"static vs static", 0, 0, false, false, false},
      {"body vs static", 0, 0, true, false, true},
      {"Attack vs Ground (matrix off)", 10, 8, true, false, false},
      {"Attack vs Default", 10, 0, true, false, true},
      {"ignored pair", 0, 0, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log_.clear();
    GameObject* a = Make("A", Vector3(0, 0, 0));
    a->SetLayer(k.layerA);
    if (k.bodyA) WithBody(a, true);
    Collider* ca = WithCollider<SphereCollider>(a);
    Logged(a);
    GameObject* b = Make("B", Vector3(0.5f, 0, 0));
    b->SetLayer(k.layerB);
    Collider* cb = WithCollider<BoxCollider>(b);
    Logged(b);
    if (k.ignore) Physics::IgnoreCollision(*ca, *cb);
    Steps(3);
    EXPECT_EQ(Count("A:CollisionEnter:B") + Count("B:CollisionEnter:A"), k.expectContact ? 2u : 0u);
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
  }
}

// Kinematic anchors without solid colliders keep no broadphase bounds while they move; a solid
// collider added later must pair where the body is then, not where it started.
TEST_F(ContactTest, AnchorWithoutSolidsPairsWhereItIsOnceItGetsOne) {
  GameObject* zone = Make("Zone", Vector3(10, 0, 0));
  WithCollider<BoxCollider>(zone, true)->SetSize(Vector3(2, 2, 2));
  Logged(zone);
  GameObject* anchor = Make("Anchor", Vector3(0, 0, 0));
  WithBody(anchor, true);
  Steps(2);
  anchor->transform()->SetPosition(Vector3(10, 0, 0));
  Steps(2);
  EXPECT_TRUE(log_.empty());
  WithCollider<SphereCollider>(anchor);
  Steps(2);
  EXPECT_EQ(Count("Zone:TriggerEnter:Anchor"), 1u);
  EXPECT_EQ(Count("Zone:TriggerStay:Anchor"), 1u);
}

TEST_F(ContactTest, IgnoredPairStopsPhysicalResponse) {
  GameObject* floor = Make("Floor", Vector3(0, -0.5f, 0));
  Collider* fc = WithCollider<BoxCollider>(floor);
  fc->transform()->SetLocalScale(Vector3(10, 1, 10));
  GameObject* ball = Make("Ball", Vector3(0, 1, 0));
  WithBody(ball, false);
  Collider* bc = WithCollider<SphereCollider>(ball);
  Logged(ball);
  Steps(1);
  Physics::IgnoreCollision(*bc, *fc);
  EXPECT_TRUE(Physics::GetIgnoreCollision(*fc, *bc));
  Steps(60);
  EXPECT_LT(ball->transform()->position().y, -2.0f);  // fell through
  EXPECT_TRUE(log_.empty());
}

// A gimmick that disables (or destroys) its own trigger when touched, so the touch counts once.
class OneShot : public ContactLog {
 public:
  bool destroy = false;
  void OnTriggerEnter(Collider& other) override {
    ContactLog::OnTriggerEnter(other);
    if (destroy) {
      Object::DestroyImmediate(gameObject());
    } else {
      GetComponent<BoxCollider>()->SetEnabled(false);
    }
  }
};

TEST_F(ContactTest, ColliderDisabledInItsOwnEnterEndsThePairWithoutExit) {
  GameObject* heart = Make("Heart", Vector3(0, 0, 0));
  auto* box = WithCollider<BoxCollider>(heart, true);
  auto* shot = heart->AddComponent<OneShot>();
  shot->log = &log_;
  GameObject* s = Make("Skater", Vector3(0, 0, 0.2f));
  WithBody(s, true);
  WithCollider<SphereCollider>(s, true);
  Logged(s);

  Steps(4);
  // Both sides hear the enter that happened; nothing follows the disable.
  EXPECT_EQ(log_, (std::vector<std::string>{"Heart:TriggerEnter:Skater", "Skater:TriggerEnter:Heart"}));

  // Enabled again while still overlapping: a fresh enter.
  log_.clear();
  box->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Count("Heart:TriggerEnter:Skater"), 1u);
  EXPECT_EQ(Count("Skater:TriggerEnter:Heart"), 1u);
}

TEST_F(ContactTest, ColliderDestroyedInACallbackIsSkippedSafely) {
  // Two hearts entered in the same step; the first destroys itself during its enter.
  std::vector<OneShot*> shots;
  for (int i = 0; i < 2; ++i) {
    GameObject* heart = Make("Heart" + std::to_string(i), Vector3(0.2f * i, 0, 0));
    WithCollider<BoxCollider>(heart, true);
    auto* shot = heart->AddComponent<OneShot>();
    shot->log = &log_;
    shot->destroy = i == 0;
  }
  GameObject* s = Make("Skater", Vector3(0, 0, 0));
  WithBody(s, true);
  WithCollider<SphereCollider>(s, true);
  Logged(s);
  Steps(3);
  EXPECT_EQ(Count("Heart0:TriggerEnter:Skater"), 1u);
  EXPECT_EQ(Count("Skater:TriggerEnter:Heart0"), 0u);  // its collider was gone before its turn
  EXPECT_EQ(Count("Heart1:TriggerEnter:Skater"), 1u);
  EXPECT_EQ(Count("Skater:TriggerEnter:Heart1"), 1u);
  EXPECT_EQ(Count("Skater:TriggerExit:Heart0"), 0u);
  EXPECT_EQ(PhysicsWorld::Of().touchingPairCount(), 0u);  // Heart1 disabled itself, Heart0 is gone
}

TEST_F(ContactTest, ShapeChangesApplyBeforeTheNextStep) {
  GameObject* zone = Make("Zone", Vector3(0, 0, 3));
  WithCollider<BoxCollider>(zone, true);
  ContactLog* zl = Logged(zone);
  GameObject* s = Make("Skater", Vector3(0, 0, 0));
  WithBody(s, true);
  auto* sphere = WithCollider<SphereCollider>(s, true);
  Steps(2);
  EXPECT_EQ(zl->enters, 0);
  sphere->SetRadius(3.0f);
  Steps(1);
  EXPECT_EQ(zl->enters, 1);
  sphere->SetRadius(0.5f);
  sphere->SetCenter(Vector3(0, 0, 3));
  Steps(1);
  EXPECT_EQ(zl->exits, 0);
  EXPECT_EQ(zl->stays, 1);
  // A static trigger moved by its transform is refreshed too.
  zone->transform()->SetPosition(Vector3(0, 20, 0));
  Steps(1);
  EXPECT_EQ(zl->exits, 1);
}

}  // namespace
}  // namespace FrostlineTest
