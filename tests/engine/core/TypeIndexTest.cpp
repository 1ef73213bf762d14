// Component lookups through the type index, the per-hook frame lists and the hierarchy version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Interfaces reached by side casts sit at different offsets inside their component.
struct IFirst {
  virtual ~IFirst() = default;
  int first = 1;
};
struct ISecond {
  virtual ~ISecond() = default;
  // Differs from IFirst::first, so reading the wrong subobject through a badly adjusted pointer
  // shows as 1 instead of 2.
  int second = 2;
};
class Plain : public Component {};
class WithBoth : public Behaviour, public IFirst, public ISecond {};
// Has ISecond without IFirst before it, so a pointer offset remembered for WithBoth would not fit
// here.
class SecondOnly : public Behaviour, public ISecond {};
// Adds nothing of its own, so a lookup has to find the interfaces through the base class.
class DerivedBoth : public WithBoth {};

// Points at a vector local to the running test; it must be set before a frame calls one of the
// hooks below and cleared before that vector dies.
std::vector<std::string>* g_calls = nullptr;

class UpdateOnly : public Behaviour {
 protected:
  void Update() override { g_calls->push_back(name() + ".Update"); }
};
// An override kept private still counts.
class PrivateLate : public Behaviour {
  void LateUpdate() override { g_calls->push_back(name() + ".LateUpdate"); }
};
// The hook comes from a base class.
class InheritsUpdate : public UpdateOnly {
 public:
  void FixedUpdate() override { g_calls->push_back(name() + ".FixedUpdate"); }
};
class NoHooks : public Behaviour {};

using TypeIndexTest = FrostlineTest::WorldFixture;

TEST_F(TypeIndexTest, LookupsAnswerAsDynamicCastDoes) {
  GameObject* a = GameObject::Create("a");
  auto* plain = a->AddComponent<Plain>();
  auto* both = a->AddComponent<WithBoth>();
  auto* second = a->AddComponent<SecondOnly>();
  auto* derived = a->AddComponent<DerivedBoth>();
  // Asked twice, so the remembered answer is read as well as the first one.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a->GetComponent<Plain>(), plain);
    // Both WithBoth and DerivedBoth match; the component added first wins.
    EXPECT_EQ(a->GetComponent<IFirst>(), static_cast<IFirst*>(both));
    EXPECT_EQ(a->GetComponent<ISecond>(), static_cast<ISecond*>(both));
    EXPECT_EQ(a->GetComponent<ISecond>()->second, 2);
    EXPECT_EQ(a->GetComponent<DerivedBoth>(), derived);
    // Plain is a Component but no Behaviour, so the first match is the second component.
    EXPECT_EQ(a->GetComponent<Behaviour>(), static_cast<Behaviour*>(both));
    // A miss is asked for twice too, so a remembered "not found" has to stay null.
    EXPECT_EQ(a->GetComponent<UpdateOnly>(), nullptr);
    const std::vector<ISecond*> seconds = a->GetComponents<ISecond>();
    ASSERT_EQ(seconds.size(), 3u);
    EXPECT_EQ(seconds[1], static_cast<ISecond*>(second));
    EXPECT_EQ(seconds[2], static_cast<ISecond*>(derived));
    // The derived object reaches IFirst through a side cast from Component, which needs the same
    // pointer adjustment as dynamic_cast.
    EXPECT_EQ(ComponentCast<IFirst>(static_cast<Component*>(derived)), dynamic_cast<IFirst*>(derived));
    EXPECT_EQ(ComponentCast<WithBoth>(static_cast<Component*>(plain)), nullptr);
  }
  // Objects over the world, in world order.
  GameObject* b = GameObject::Create("b");
  auto* second2 = b->AddComponent<SecondOnly>();
  const auto all = world().FindObjectsOfType<ISecond>();
  // Three matches on a, then the one on b.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[3], static_cast<ISecond*>(second2));
  Object::DestroyImmediate(both);
  // With the first match gone, the lookup must move on to the next component rather than return
  // the remembered one.
  EXPECT_EQ(a->GetComponent<IFirst>(), static_cast<IFirst*>(derived));
}

// The hooks form a bit mask worked out from the type alone, with no instance: a class overriding
// none gives 0, and inherited overrides are added to its own.
TEST_F(TypeIndexTest, HooksAreReadFromTheClass) {
  EXPECT_EQ(BehaviourHooks::Of<NoHooks>(), 0);
  EXPECT_EQ(BehaviourHooks::Of<UpdateOnly>(), Behaviour::kUpdate);
  EXPECT_EQ(BehaviourHooks::Of<PrivateLate>(), Behaviour::kLateUpdate);
  EXPECT_EQ(BehaviourHooks::Of<InheritsUpdate>(), Behaviour::kUpdate | Behaviour::kFixedUpdate);
}

// Phases come first and creation order counts within a phase. PrivateLate is created before the
// others, yet its LateUpdate line comes last.
TEST_F(TypeIndexTest, FrameCallsEachHookInCreationOrder) {
  std::vector<std::string> calls;
  g_calls = &calls;
  GameObject* go = GameObject::Create("go");
  go->AddComponent<NoHooks>();
  auto* late = go->AddComponent<PrivateLate>();
  GameObject* other = GameObject::Create("other");
  other->AddComponent<InheritsUpdate>();
  go->AddComponent<UpdateOnly>();
  Step();  // starts
  calls.clear();
  // Time left over from the starting frame would shift the count of fixed steps; from zero, a
  // frame of 0.02 s gives exactly one.
  world().time().fixedAccumulator = 0.0;
  Step(1, 0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"other.FixedUpdate", "other.Update", "go.Update", "go.LateUpdate"}));
  // Disabled, deactivated and destroyed behaviours drop out; the rest keep their order.
  late->SetEnabled(false);
  other->SetActive(false);
  calls.clear();
  // A zero dt adds no fixed time, so only Update and LateUpdate can show up from here on.
  Step(1, 0.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"go.Update"}));
  other->SetActive(true);
  late->SetEnabled(true);
  // Destroy takes effect at the end of a frame, so one Step passes and its lines are dropped
  // before the order is checked.
  Object::Destroy(go->GetComponent<UpdateOnly>());
  Step(1, 0.0);
  calls.clear();
  Step(1, 0.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"other.Update", "go.LateUpdate"}));
  g_calls = nullptr;
}

TEST_F(TypeIndexTest, HierarchyVersionMovesOnlyWithTheHierarchy) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  uint64_t v = world().hierarchyVersion();
  // Compares with the last version seen and then adopts the current one, so each call reports only
  // what happened since the previous call.
  auto changed = [&] {
    const bool moved = world().hierarchyVersion() != v;
    v = world().hierarchyVersion();
    return moved;
  };
  a->SetActive(false);
  a->SetActive(true);
  a->transform()->SetLocalPosition(Vector3(1, 2, 3));
  Step();
  // Toggling the active state, moving a transform and running a frame all leave the version alone.
  EXPECT_FALSE(changed());
  b->transform()->SetParent(a->transform(), false);
  EXPECT_TRUE(changed());
  GameObject* c = GameObject::Create("c");
  c->transform()->SetParent(a->transform(), false);
  // The result is ignored: this only takes in the version changes from creating and attaching c,
  // so that the next check sees SetSiblingIndex alone.
  changed();
  // b is already the first child, so this really moves c, from index 1 to 0.
  c->transform()->SetSiblingIndex(0);
  EXPECT_TRUE(changed());
  auto* plain = b->AddComponent<Plain>();
  EXPECT_TRUE(changed());
  Object::DestroyImmediate(plain);
  EXPECT_TRUE(changed());
  Object::Destroy(c);
  // The hierarchy changes only when the deferred destruction is carried out.
  Step();
  EXPECT_TRUE(changed());
  // A new world never starts at a version an earlier one had.
  World other;
  EXPECT_NE(other.hierarchyVersion(), v);
}

}  // namespace
