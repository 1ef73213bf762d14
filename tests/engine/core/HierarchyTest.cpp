/*
 * Checks the object tree: how poses carry over between parent and child, how objects are found by
 * path, type and tag, and how component searches walk up and down. Each test builds a small tree
 * in the fixture's world and asks again after each change, because tag lookups and parent inverses
 * are remembered between calls and must not give outdated answers. The static lookups have no
 * world argument and answer for the current world, which the tag test relies on when it makes a
 * second one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Both components are empty. Two types are needed to show that a search by type does not return
// the other one.
class Marker : public Behaviour {};
class OtherMarker : public Behaviour {};

class HierarchyTest : public FrostlineTest::WorldFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The second argument of SetParent decides what stays fixed: with true the world pose is kept and
// the local values are worked out anew, with false the local values are kept and the object moves.
TEST_F(HierarchyTest, ReparentingKeepsWorldPoseOrLocalValues) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  // A quarter turn about Y points the parent's forward axis along world +X, and its right axis
  // along world -Z.
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});

  GameObject* stays = GameObject::Create("Stays");
  stays->transform()->SetPosition({10, 0, 5});
  stays->transform()->SetParent(parent->transform(), true);
  ExpectNear(stays->transform()->position(), {10, 0, 5});
  // 5 forward of the parent's origin in world is 5 along its right-turned axis, halved by scale.
  ExpectNear(stays->transform()->localPosition(), {-2.5f, 0, 0});
  // World size is kept as well, so under a parent of scale 2 the local scale has to become 0.5.
  ExpectNear(stays->transform()->lossyScale(), {1, 1, 1});

  GameObject* local = GameObject::Create("Local");
  local->transform()->SetLocalPosition({0, 0, 1});
  local->transform()->SetParent(parent->transform(), false);
  ExpectNear(local->transform()->localPosition(), {0, 0, 1});
  // One unit forward in the parent's space is doubled by its scale and turned to +X: 10 + 2 = 12.
  ExpectNear(local->transform()->position(), {12, 0, 0});
  ExpectNear(local->transform()->forward(), {1, 0, 0});

  // Moving the parent moves the children.
  parent->transform()->SetPosition({0, 0, 0});
  ExpectNear(local->transform()->position(), {2, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint(local->transform()->position()), {0, 0, 1});

  // Back to the root keeps the world pose.
  local->transform()->SetParent(nullptr, true);
  ExpectNear(local->transform()->position(), {2, 0, 0});
  // The parent's scale of 2 no longer contributes, so it has to move into the object's own local
  // scale for the size to stay the same.
  ExpectNear(local->transform()->lossyScale(), {2, 2, 2});
}

// World writes go through the parent's inverse, which is remembered for parents that stay still:
// many parents, some moving between writes, each child must land where it was put.
TEST_F(HierarchyTest, WorldWritesFollowEachParentsCurrentPose) {
  std::vector<Transform*> parents, kids;
  for (int i = 0; i < 150; ++i) {
    GameObject* p = GameObject::Create("P");
    // Position and angle both depend on i, so using another parent's inverse would put the child
    // in the wrong place.
    p->transform()->SetPosition({float(i), 0, 0});
    p->transform()->SetEulerAngles({0, float(i), 0});
    GameObject* k = GameObject::Create("K");
    k->transform()->SetParent(p->transform(), false);
    parents.push_back(p->transform());
    kids.push_back(k->transform());
  }
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < kids.size(); ++i) {
      // Round 0 gives each parent's inverse a chance to be remembered. Round 1 then moves every
      // third parent just before its child is written, which an outdated inverse would fail, and
      // round 2 writes again after those parents have come to rest. For i = 3 in round 1 the
      // parent goes to (0, 3, 2) and the child must still land at (2, 2, -3).
      if (round == 1 && i % 3 == 0) parents[i]->SetPosition({0, float(i), 2});
      const Vector3 target(1.0f + float(round), 2.0f, -float(i));
      kids[i]->SetPosition(target);
      ExpectNear(kids[i]->position(), target, 1e-3f);
    }
  }
}

TEST_F(HierarchyTest, FindPathsSiblingsAndCycles) {
  GameObject* root = GameObject::Create("Root");
  GameObject* body = GameObject::Create("Body");
  GameObject* head = GameObject::Create("Head");
  GameObject* arm = GameObject::Create("Arm");
  body->transform()->SetParent(root->transform());
  head->transform()->SetParent(body->transform());
  arm->transform()->SetParent(body->transform());
  // A path given to a Transform starts below it and leaves out its own name. GameObject::Find
  // takes a path from the root's name, and a bare name is found at any depth.
  EXPECT_EQ(root->transform()->Find("Body/Head"), head->transform());
  EXPECT_EQ(root->transform()->Find("Body/Leg"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/Body/Arm"), arm);
  EXPECT_EQ(GameObject::Find("Head"), head);

  // Siblings are numbered in the order they were attached: Head is 0 and Arm is 1.
  EXPECT_EQ(arm->transform()->GetSiblingIndex(), 1);
  arm->transform()->SetAsFirstSibling();
  EXPECT_EQ(body->transform()->GetChild(0), arm->transform());

  // Head is a descendant of Root, so this would close a loop. The call changes nothing, and
  // walking up from Head still ends at Root.
  root->transform()->SetParent(head->transform());  // refused: a cycle
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_EQ(head->transform()->root(), root->transform());
}

TEST_F(HierarchyTest, FindByTypeAndTagSkipInactiveUnlessAsked) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Marker>();
  hidden->SetTag("Player");
  // The component and tag are set before this, so the object matches in every way but being
  // active.
  hidden->SetActive(false);
  GameObject* shown = GameObject::Create("Shown");
  auto* visible = shown->AddComponent<Marker>();

  EXPECT_EQ(FindObjectOfType<Marker>(), visible);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(FindObjectOfType<OtherMarker>(), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(GameObject::FindWithTag("Player"), hidden);

  // Objects in the persistent scene are found too, and survive unloading the scene they came from.
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<OtherMarker>();
  world().DontDestroyOnLoad(*keeper);
  world().UnloadSceneImmediate(*world().activeScene());
  // Hidden and Shown are destroyed with their scene, so the pointers to them must not be used from
  // here on.
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindObjectOfType<OtherMarker>(), nullptr);
}

// Tag lookups keep what they found between frames: every change must still show in the answer.
TEST_F(HierarchyTest, FindWithTagFollowsTagsActivationOrderAndDestruction) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->SetTag("Target");
  EXPECT_EQ(GameObject::FindWithTag("Target"), b);
  a->SetTag("Target");  // earlier in world order
  EXPECT_EQ(GameObject::FindWithTag("Target"), a);
  a->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Target"), b);
  a->SetActive(true);
  // Moves B ahead of A among the roots, so the answer changes although no tag did.
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(GameObject::FindWithTag("Target"), b);
  GameObject* holder = GameObject::Create("Holder");
  b->transform()->SetParent(holder->transform());  // now after A again
  EXPECT_EQ(GameObject::FindWithTag("Target"), a);
  a->SetTag("Untagged");
  EXPECT_EQ(GameObject::FindWithTag("Target"), b);
  // B's own active flag is untouched, so the lookup has to take notice of a change made on its
  // parent.
  holder->SetActive(false);  // an inactive parent hides it
  EXPECT_EQ(GameObject::FindWithTag("Target"), nullptr);
  holder->SetActive(true);
  // B is destroyed along with Holder, and its pointer is dead after this.
  Object::DestroyImmediate(holder);
  EXPECT_EQ(GameObject::FindWithTag("Target"), nullptr);
  GameObject* late = GameObject::Create("Late");
  late->SetTag("Target");
  EXPECT_EQ(GameObject::FindWithTag("Target"), late);
  // Untagged objects coming and going leave the tagged set alone; an untagged lookup still sees
  // an object made without a tag change, and another world has its own answer.
  Object::DestroyImmediate(GameObject::Create("Passing"));
  EXPECT_EQ(GameObject::FindWithTag("Target"), late);
  // A was set back to Untagged above and is the last such object, so it has to go before the
  // lookup can come back empty.
  Object::DestroyImmediate(a);
  EXPECT_EQ(GameObject::FindWithTag("Untagged"), nullptr);
  GameObject* fresh = GameObject::Create("Fresh");
  EXPECT_EQ(GameObject::FindWithTag("Untagged"), fresh);
  {
    // A new World becomes the current one for static lookups. When it is destroyed at the end of
    // the block, the fixture's world answers again.
    World other;
    EXPECT_EQ(GameObject::FindWithTag("Target"), nullptr);
  }
  EXPECT_EQ(GameObject::FindWithTag("Target"), late);
}

TEST_F(HierarchyTest, ComponentQueriesInChildrenAndParents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid");
  GameObject* leaf = GameObject::Create("Leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  auto* leafMarker = leaf->AddComponent<Marker>();
  auto* rootMarker = root->AddComponent<Marker>();
  // Mid lies between the two markers, so switching it off hides Leaf from the search below while
  // Root still finds its own marker.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search includes the object it starts from, and with Mid inactive nothing below it counts
  // unless inactive objects are asked for.
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), leafMarker);
  // Searching upwards also starts at the object itself, so the nearest marker wins over Root's.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(true), leafMarker);
  Object::DestroyImmediate(leafMarker);
  // With its own marker gone, the search goes on past Mid, which has none, up to Root.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(true), rootMarker);
}

TEST_F(HierarchyTest, EulerAnglesRoundTripInZxyOrder) {
  GameObject* go = GameObject::Create("E");
  const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}};
  for (const Vector3& e : cases) {
    go->transform()->SetEulerAngles(e);
    // The angles are turned back into a rotation before comparing, since different triples can
    // describe the same rotation and the getter need not return the one that was set.
    const Quaternion back = Quat::Euler(go->transform()->eulerAngles());
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 both count
    // as equal.
    EXPECT_NEAR(std::abs(glm::dot(back, go->transform()->rotation())), 1.0f, 1e-5f);
  }
  go->transform()->SetEulerAngles({0, 90, 0});
  ExpectNear(go->transform()->forward(), {1, 0, 0});
  ExpectNear(go->transform()->right(), {0, 0, -1});
  // The object is at the origin, so looking at (0, 0, -5) turns its forward axis to -Z whatever
  // its rotation was before.
  go->transform()->LookAt(Vector3(0, 0, -5));
  ExpectNear(go->transform()->forward(), {0, 0, -1});
}

}  // namespace
