// Followers, look-at, the one-shot timer, the small motion components, the ground-plane helpers and
// the one-line extensions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/ext/IEnumerableExtensions.h"
#include "game/core/ext/IReceiveEvent.h"
#include "game/core/ext/RigidbodyExtension.h"
#include "game/core/ext/SceneObjectExtension.h"
#include "game/core/ext/TransformExtension.h"
#include "game/core/ext/Vector3Ext.h"
#include "game/core/motion/CalculationUtility.h"
#include "game/core/motion/Follower.h"
#include "game/core/motion/Gravity.h"
#include "game/core/motion/IgnoreCollisionGroup.h"
#include "game/core/motion/InverseRotation.h"
#include "game/core/motion/LookAt.h"
#include "game/core/motion/ScrollUV.h"
#include "game/core/motion/SimpleRotation.h"
#include "game/core/motion/SkinnedMeshScaler.h"
#include "game/core/motion/Timer.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using namespace Frostline::Utility;
using Frostline::App::GameStatus;
namespace Ext = Frostline::Ext;

class MotionUtilitiesTest : public FrostlineTest::GameFixture {
 protected:
  // No test hands this object to a Follower or a LookAt, so the Player tag is what they have to
  // find it by.
  GameObject* Skater(Vector3 at) {
    GameObject* s = GameObject::Create("Skater");
    s->SetTag(std::string(Frostline::App::Tag::Player));
    s->transform()->SetPosition(at);
    return s;
  }
  // Switches the object off before adding the component, so its wake-up waits for SetActive(true).
  // The caller fills in the fields between the two and must then activate the object, or the
  // component never runs.
  template <class T>
  T* Inactive(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
  }
};

TEST_F(MotionUtilitiesTest, FollowerAxesFollowAndAreCappedByTheirRules) {
  Frostline::Instance::game()->SetStatus(GameStatus::Play);
  GameObject* skater = Skater(Vector3(0, 0, 0));
  auto* f = Inactive<Follower>("Follower");
  f->transform()->SetPosition(Vector3(4, 1, 2));  // default; offset to the skater (4, 1, 2)
  f->_Axis[0].Follow = Follower::Follow::Plus;
  f->_Axis[1].Follow = Follower::Follow::Free;
  f->_Axis[1].Limit = Follower::Limit::Over;
  f->_Axis[1].LimitAmount = 5.0f;
  f->_Axis[2].Follow = Follower::Follow::Offset;
  f->_Axis[2].Limit = Follower::Limit::Value;
  f->_Axis[2].LimitAmount = 20.0f;
  f->gameObject()->SetActive(true);
  // This step must run while the skater is still at the origin: the Follower takes its default
  // position and its offset here. Moving the skater first would give a different offset on z.
  Step();
  struct Case {
    Vector3 target, expected;
  };
  // In the first case x becomes the target's own 10, without the starting offset of 4, while z
  // keeps its offset of 2. In the second, x returns from 10 to 4, so Plus is held at the default
  // and not at the furthest point reached; z would be 30 + 2 = 32 without its cap.
  for (Case c : {Case{{10, 7, 5}, {10, 2, 7}},   // Plus follows ahead; Over: 7 - 5; Offset: 5 + 2
                 Case{{-3, 3, 30}, {4, 1, 20}}}) {  // Plus never goes below 4; Over below 5: default; capped at 20
    skater->transform()->SetPosition(c.target);
    Step();
    EXPECT_NEAR(glm::length(f->transform()->position() - c.expected), 0.0f, 1e-4f)
        << c.target.x << "," << c.target.y << "," << c.target.z;
  }
  Frostline::Instance::game()->SetStatus(GameStatus::GameOver);
  // In play, Plus would take x to 50, so staying at 4 shows that the status stops it.
  skater->transform()->SetPosition(Vector3(50, 0, 0));
  Step();
  EXPECT_NEAR(f->transform()->position().x, 4.0f, 1e-4f) << "it follows only in play";
}

TEST_F(MotionUtilitiesTest, LookAtFacesItsTargetWithTheTurnOnTopAndTurnsAgainWhenItMoves) {
  GameObject* skater = Skater(Vector3(0, 0, 10));
  auto* look = Inactive<LookAt>("Head");
  look->_Mode = LookAt::Mode::Player;
  look->gameObject()->SetActive(true);
  Step();
  // Both vectors have unit length, so a dot product of 1 means the same direction.
  EXPECT_NEAR(glm::dot(look->transform()->forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f);
  skater->transform()->SetPosition(Vector3(10, 0, 0));
  Step();
  EXPECT_NEAR(glm::dot(look->transform()->forward(), Vector3(1, 0, 0)), 1.0f, 1e-4f);
  // Facing the skater on +z gives forward (0, 0, 1); the 90 degree turn about y then carries it to
  // (1, 0, 0).
  look->_RotOffset = Vector3(0, 90, 0);
  skater->transform()->SetPosition(Vector3(0, 0, 10));
  Step();
  EXPECT_NEAR(glm::dot(look->transform()->forward(), Vector3(1, 0, 0)), 1.0f, 1e-4f)
      << "faces the target, then a quarter turn in its own frame";
}

TEST_F(MotionUtilitiesTest, TimerCallsBackOnceThenRemovesItselfOrItsObject) {
  int calls = 0;
  // The Ref handles test false once their object is destroyed, which a raw pointer could not tell.
  // The callbacks add 1 and 10, so the total shows which of them ran: 10 after 0.3 seconds, 11
  // after 0.6.
  Ref<Timer> own(Timer::Set(0.5f, [&] { ++calls; }));
  Ref<GameObject> ownObject(own->gameObject());
  Ref<GameObject> host(GameObject::Create("Host"));
  Ref<Timer> added(Timer::Set(*host.Get(), 0.25f, [&] { calls += 10; }));
  StepSeconds(0.3);
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(added);
  EXPECT_TRUE(host) << "a timer added to an object removes only itself";
  StepSeconds(0.3);
  EXPECT_EQ(calls, 11);
  EXPECT_FALSE(ownObject) << "a timer made on its own goes with its object";
  // A further second, longer than either delay, would show a callback that repeats.
  StepSeconds(1.0);
  EXPECT_EQ(calls, 11);
}

TEST_F(MotionUtilitiesTest, RotationsScrollAndGravityRate) {
  auto* spin = Inactive<SimpleRotation>("Spin");
  spin->_Speed = 90.0f;
  spin->gameObject()->SetActive(true);
  // At 90 degrees a second, one second turns forward from +z to +x.
  StepSeconds(1.0);
  EXPECT_NEAR(glm::dot(spin->transform()->forward(), Vector3(1, 0, 0)), 1.0f, 1e-3f) << "a quarter turn a second";

  GameObject* parent = GameObject::Create("Turning");
  auto* upright = Inactive<InverseRotation>("Label");
  upright->transform()->SetParent(parent->transform(), false);
  upright->gameObject()->SetActive(true);
  parent->transform()->SetRotation(Quat::Euler(Vector3(0, 0, 40)));
  Step();
  // Left alone, the child would tilt with its parent and the dot product would be cos 40, about
  // 0.77. A value of 1 means the parent's turn is cancelled in world space.
  EXPECT_NEAR(glm::dot(upright->transform()->up(), Vector3(0, 1, 0)), 1.0f, 1e-4f);

  // The offset moves by speed times time, 0.5 x 0.4 = 0.2, so x reaches 1.1 and wraps to 0.1. With
  // no speed on y, 0.3 stays.
  const Vector2 wrapped = ScrollUV::Wrap(Vector2(0.9f, 0.3f), Vector2(0.5f, 0.0f) * 0.4f);
  EXPECT_NEAR(wrapped.x, 0.1f, 1e-5f);
  EXPECT_NEAR(wrapped.y, 0.3f, 1e-5f);

  struct Case {
    float rate, fallSpeedAfterHalfASecond;
  };
  // At rate 1 a body gains 9.8 x 0.5 = 4.9 in half a second, and the rate multiplies that gain: 2
  // gives 9.8 and 0.5 gives 2.45.
  for (Case c : {Case{1.0f, 4.9f}, Case{2.0f, 9.8f}, Case{0.5f, 2.45f}}) {
    SCOPED_TRACE(c.rate);
    GameObject* go = GameObject::Create("Falling");
    go->SetActive(false);
    // Without drag the speed grows evenly with time, which the expected values rely on.
    go->AddComponent<Rigidbody>()->SetDrag(0.0f);
    go->AddComponent<Gravity>()->_GravityRate = c.rate;
    go->SetActive(true);
    Step(1, 0.02);  // starts
    // Read after the starting step, so only the 25 steps of 0.02 seconds that follow are measured.
    const float v0 = go->GetComponent<Rigidbody>()->velocity().y;
    Step(25, 0.02);
    EXPECT_NEAR(v0 - go->GetComponent<Rigidbody>()->velocity().y, c.fallSpeedAfterHalfASecond, 0.05f);
    Object::DestroyImmediate(go);
  }
}

TEST_F(MotionUtilitiesTest, GroundPlaneHelpersIgnoreHeight) {
  // The ground distance is exactly 5 (a 3-4-5 triangle), so the limit itself counts as in range
  // and the height of 50 does not matter. With 4.1 in the next line the distance is about 5.08.
  EXPECT_TRUE(CalculationUtility::IsRangeXZ(Vector3(0, 0, 0), Vector3(3, 50, 4), 5.0f));
  EXPECT_FALSE(CalculationUtility::IsRangeXZ(Vector3(0, 0, 0), Vector3(3, 0, 4.1f), 5.0f));
  // The difference (3, -8, 4) loses its height and is divided by its length of 5.
  const Vector3 d = CalculationUtility::DirectionXZ(Vector3(1, 5, 1), Vector3(4, -3, 5));
  EXPECT_NEAR(glm::length(d - Vector3(0.6f, 0, 0.8f)), 0.0f, 1e-5f);
  // Points one above the other have no ground direction; the result is zero instead of a division
  // by zero length.
  EXPECT_EQ(CalculationUtility::DirectionXZ(Vector3(1, 0, 1), Vector3(1, 9, 1)), Vector3(0.0f));
  // The point is projected onto the segment, so its height of 3 drops out: 2 / 4 = 0.5. The next
  // line gives 6 / 4 = 1.5, so results past the end are not clamped to 1.
  EXPECT_NEAR(Ext::Vector3Ext::InverseLerp(Vector3(0), Vector3(2, 0, 0), Vector3(1, 3, 0)), 0.5f, 1e-6f);
  EXPECT_GT(Ext::Vector3Ext::InverseLerp(Vector3(0), Vector3(2, 0, 0), Vector3(3, 0, 0)), 1.0f);
}

// Counts events it handles.
class Receiver : public Behaviour, public Ext::IReceiveEvent {
 public:
  void OnReceive() override { ++count; }
  int count = 0;
};

TEST_F(MotionUtilitiesTest, ExtensionsChangeOnlyWhatTheyName) {
  GameObject* go = GameObject::Create("Thing");
  go->transform()->SetPosition(Vector3(1, 2, 3));
  Ext::TransformExtension::SetPositionX(*go->transform(), 9);
  Ext::TransformExtension::AddPositionZ(*go->transform(), 1);
  EXPECT_EQ(go->transform()->position(), Vector3(9, 2, 4));
  Ext::TransformExtension::SetScaleY(*go->transform(), 3);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 3, 1));

  auto* body = go->AddComponent<Rigidbody>();
  body->SetVelocity(Vector3(1, -4, 1));
  Ext::RigidbodyExtension::SetVelocityXZ(*body, 5, 6);
  EXPECT_EQ(body->velocity(), Vector3(5, -4, 6)) << "a fall goes on";

  std::vector<int> v{5, 2, 7, 2, 7};
  // Both 2 and 7 occur twice; the first of equal elements wins, at index 1 and index 2.
  EXPECT_EQ(Ext::IEnumerableExtensions::FindMin(v, [](int x) { return x; }) - v.begin(), 1);
  EXPECT_EQ(Ext::IEnumerableExtensions::FindMax(v, [](int x) { return x; }) - v.begin(), 2);
  std::vector<int> none;
  // An empty range gives end(), so a caller must compare before dereferencing.
  EXPECT_EQ(Ext::IEnumerableExtensions::FindMin(none, [](int x) { return x; }), none.end());

  // Events go down until a handler takes them: root has none; A handles (its child never hears);
  // B does not, so its child C does.
  GameObject* root = GameObject::Create("Root");
  auto child = [](GameObject* parent, const char* name) {
    GameObject* c = GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  };
  GameObject* a = child(root, "A");
  GameObject* b = child(root, "B");
  GameObject* c = child(b, "C");
  GameObject* below = child(a, "BelowA");
  auto* ra = a->AddComponent<Receiver>();
  auto* rc = c->AddComponent<Receiver>();
  auto* rbelow = below->AddComponent<Receiver>();
  Ext::SceneObjectExtension::SendEvent(*root);
  EXPECT_EQ(ra->count, 1);
  EXPECT_EQ(rc->count, 1);
  EXPECT_EQ(rbelow->count, 0);
  // C is switched off only after the event counts are checked, so the lookups below run against an
  // inactive object.
  c->SetActive(false);
  EXPECT_EQ(Ext::SceneObjectExtension::FindObject(*root, "C"), c) << "inactive ones included";
  // The path starts below the given object, whose own name is not part of it. A missing last step
  // gives null, not the part that was found.
  EXPECT_EQ(Ext::SceneObjectExtension::FindEx(*root, "B/C"), c);
  EXPECT_EQ(Ext::SceneObjectExtension::FindEx(*root, "B/X"), nullptr);
  // The last argument carries the layer down the tree: C sits two levels below the root.
  Ext::SceneObjectExtension::SetLayer(*root, 8, true);
  EXPECT_EQ(c->layer(), 8);
  Ext::SceneObjectExtension::SetStatic(*b, true);
  EXPECT_TRUE(b->isStatic() && c->isStatic()) << "the object and everything below it";
  // The flag spreads downwards only, so neither the parent nor the sibling of B is touched.
  EXPECT_FALSE(root->isStatic() || a->isStatic());
}

TEST_F(MotionUtilitiesTest, SkinnedMeshScalerResizesItsOwnCopyOfThePartsMesh) {
  auto shared = std::make_shared<Mesh>();
  shared->vertices = {{1, 1, 1}, {-1, 2, 0}, {0, 0, 1}};
  shared->normals = {{1, 0, 0}, {0, 1, 0}, {0.6f, 0.8f, 0}};
  shared->indices = {0, 1, 2};
  shared->MarkDirty();
  GameObject* part = GameObject::Create("Skirt");
  part->SetActive(false);  // content fields are set before the object wakes
  part->AddComponent<MeshFilter>()->SetMesh(shared);
  part->AddComponent<SkinnedMeshScaler>()->_Scale = Vector3(2, 0.5f, 1);
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(part->transform(), false);
  part->SetActive(true);

  // No Step comes before this, so the copy is already in place when SetActive(true) returns.
  const Mesh& scaled = *part->GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_NE(&scaled, shared.get());
  EXPECT_EQ(shared->vertices[0], Vector3(1, 1, 1)) << "other parts of this shape keep theirs";
  EXPECT_EQ(scaled.vertices[0], Vector3(2, 0.5f, 1));
  EXPECT_EQ(scaled.vertices[1], Vector3(-2, 1, 0));
  // The x values now run from -2 to 2, half of which is 2; bounds left over from the original
  // shape would give 1.
  EXPECT_NEAR(scaled.bounds().extents.x, 2.0f, 1e-5f);
  // Normals take the inverse scale: (0.6, 0.8) becomes (0.3, 1.6) before it is made unit length.
  const Vector3 n = scaled.normals[2];
  EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
  // Comparing the ratio leaves out the division by length: 0.6 / 2 = 0.3 and 0.8 / 0.5 = 1.6.
  EXPECT_NEAR(n.y / n.x, 1.6f / 0.3f, 1e-3f);
  // A normal along one axis only changes length, to 0.5, and is made unit length again.
  EXPECT_EQ(scaled.normals[0], Vector3(1, 0, 0));
  EXPECT_EQ(part->transform()->localScale(), Vector3(1)) << "the bone is not scaled";
  // Scaling the part's transform instead of its vertices would have passed (2, 0.5, 1) on to this
  // child.
  EXPECT_EQ(child->transform()->lossyScale(), Vector3(1));
}

TEST_F(MotionUtilitiesTest, IgnoreCollisionGroupPairsEveryColliderOfOneSideWithTheOther) {
  // Each side gets one collider on the object itself and one on a child, so the group has to
  // search the whole tree of both objects.
  auto make = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<BoxCollider>();
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(go->transform(), false);
    part->AddComponent<BoxCollider>();
    return go;
  };
  GameObject* one = make("One");
  GameObject* two = make("Two");
  auto* group = Inactive<IgnoreCollisionGroup>("Ignore");
  group->_Object0 = one;
  group->_Object1 = two;
  group->gameObject()->SetActive(true);
  Step();
  const auto a = one->GetComponentsInChildren<Collider>(true);
  const auto b = two->GetComponentsInChildren<Collider>(true);
  // Two colliders on each side make four pairs, and each pair must be ignored.
  for (Collider* x : a) {
    for (Collider* y : b) EXPECT_TRUE(Physics::GetIgnoreCollision(*x, *y));
  }
  EXPECT_FALSE(Physics::GetIgnoreCollision(*a[0], *a[1])) << "within one side nothing changes";
}

}  // namespace
