// The shipped props on spring-jointed bodies: their sunk-in parts stay put only because those
// pairs ignore each other, and the gust her approach sends sets them wobbling until they rest again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/core/motion/IgnoreCollision.h"
#include "game/core/motion/IgnoreCollisionGroup.h"
#include "game/core/motion/Softbody.h"
#include "game/level/gimmick/GimmickActivator.h"

namespace {

using namespace Engine;
using Frostline::App::Game::Gimmick::GimmickActivator;
using Frostline::Utility::IgnoreCollision;
using Frostline::Utility::IgnoreCollisionGroup;
using Frostline::Utility::Softbody;

// Builds a shipped prop from its prefab, lets a gust hit it and measures how far its parts stray
// from where they stood. One test compares the same prop with its collision-ignoring components on
// and off, measuring the joint-held parts; the others follow the banner's cloth vertices and the
// snowman's head through a peak and back to rest. All three go through Make and then Wake, with at
// least one step in between. Positions are compared against a record taken before the gust, so
// that record must come from the same prop.
class SpringPropsTest : public FrostlineTest::ItemFixture {
 protected:
  // Returns null after a recorded failure when the prefab does not load: fatal assertions need a
  // void function, so the caller has to check the pointer itself.
  GameObject* Make(const std::string& name, bool ignoring) {
    auto prefab = Assets::Load<Prefab>("Assets/Prefabs/Game/Props/" + name + ".prefab", nullptr);
    EXPECT_NE(prefab, nullptr);
    if (!prefab) return nullptr;
    GameObject* prop = Instantiate(*prefab);
    if (!ignoring) {  // switched off before they first run, so they never do
      // Passing true takes in components on inactive children too, so none is left ignoring in the
      // colliding case.
      for (auto* c : prop->GetComponentsInChildren<IgnoreCollision>(true)) c->SetEnabled(false);
      for (auto* c : prop->GetComponentsInChildren<IgnoreCollisionGroup>(true)) c->SetEnabled(false);
    }
    return prop;
  }
  // Where each spring-held part stands now, relative to the prop.
  static std::vector<Vector3> Places(GameObject* prop) {
    // Points are local to the prop, so its own position and rotation drop out of the comparison.
    // They follow the order in which the joints are found, and Farthest relies on that order
    // staying the same between two calls.
    std::vector<Vector3> out;
    for (ConfigurableJoint* joint : prop->GetComponentsInChildren<ConfigurableJoint>(true)) {
      out.push_back(prop->transform()->InverseTransformPoint(joint->transform()->position()));
    }
    return out;
  }
  // Pairs entries by index and returns the largest distance, not a sum or mean: offsets of 0.01,
  // 0.03 and 0.00 give 0.03. b must be at least as long as a. An empty a gives 0, so without the
  // part count check in the test a prop with no joints would pass as unmoved.
  static float Farthest(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) d = std::max(d, glm::length(a[i] - b[i]));
    return d;
  }
  // Calls the trigger's hit handler directly with a default Hit, so no skater or real contact is
  // needed. A failed assertion in here leaves this helper, not the test that called it.
  void Wake(GameObject* prop) {
    auto* activator = prop->transform()->Find("Trigger")->gameObject()->GetComponent<GimmickActivator>();
    ASSERT_NE(activator, nullptr);
    activator->OnHit(Hit());
  }
};

TEST_F(SpringPropsTest, SunkInPartsSettleBackOnlyWhileTheirContactsAreIgnored) {
  struct Case {
    const char* prop;
    size_t bodies;
  };
  for (Case c : {Case{"WindBanner", 8}, Case{"JellySnowman", 5}}) {
    for (bool ignoring : {true, false}) {
      SCOPED_TRACE(std::string(c.prop) + (ignoring ? " ignoring" : " colliding"));
      GameObject* prop = Make(c.prop, ignoring);
      ASSERT_NE(prop, nullptr);
      // Taken before the first step, so the reference is the pose as built, before physics has
      // moved anything.
      const std::vector<Vector3> built = Places(prop);
      ASSERT_EQ(built.size(), c.bodies);
      Step();
      Wake(prop);
      StepSeconds(5.0);
      const float moved = Farthest(built, Places(prop));
      // The two limits leave a gap: a displacement of 0.03 fails either way, so a change that
      // merely blurs the difference between the two cases shows up.
      if (ignoring) {
        EXPECT_LT(moved, 0.02f) << "after the gust every part is back in its place";
      } else {
        EXPECT_GT(moved, 0.05f) << "the overlapping parts shove each other out of shape";
      }
      Object::DestroyImmediate(prop);
      Step();
    }
  }
}

TEST_F(SpringPropsTest, TheGustSetsTheBannerClothBillowingUntilItRestsAgain) {
  GameObject* banner = Make("WindBanner", true);
  ASSERT_NE(banner, nullptr);
  StepSeconds(0.5);
  auto* soft = banner->GetComponentInChildren<Softbody>();
  ASSERT_NE(soft, nullptr);
  EXPECT_EQ(soft->bodyCount(), 8);
  EXPECT_FALSE(banner->transform()->Find("Hanger/Cloth/Bodies")->gameObject()->activeInHierarchy())
      << "an untouched banner has no bodies in the physics";
  // This points at the live mesh, while rest below is a copy; later steps change the one and not
  // the other.
  Mesh* cloth = soft->GetComponentInChildren<MeshFilter>()->mesh();
  const std::vector<Vector3> rest = cloth->vertices;
  const uint64_t restVersion = cloth->version();
  StepSeconds(0.5);
  EXPECT_EQ(cloth->version(), restVersion) << "untouched, the cloth is not rewritten";

  Wake(banner);
  float most = 0.0f;
  // The cloth swings, so the peak is taken over all sixty steps and every vertex; a single look at
  // the end could catch it passing near its rest shape.
  for (int i = 0; i < 60; ++i) {
    Step();
    for (size_t v = 0; v < rest.size(); ++v) most = std::max(most, glm::length(cloth->vertices[v] - rest[v]));
  }
  EXPECT_GT(most, 0.15f) << "the hem billows";
  StepSeconds(5.0);
  // Sampled once, after the wait: what counts here is the final offset, not the largest on the
  // way.
  float left = 0.0f;
  for (size_t v = 0; v < rest.size(); ++v) left = std::max(left, glm::length(cloth->vertices[v] - rest[v]));
  EXPECT_LT(left, 0.01f) << "and settles back into its rest shape";
}

TEST_F(SpringPropsTest, TheGustShovesTheSnowmansHeadAsideAndIsGoneAfterIt) {
  GameObject* snowman = Make("JellySnowman", true);
  ASSERT_NE(snowman, nullptr);
  StepSeconds(0.5);
  Transform* head = snowman->transform()->Find("Stand/Balls/Head");
  ASSERT_NE(head, nullptr);
  // Local to the parent, so a shift of the parent as a whole would not count as the head moving.
  const Vector3 seat = head->localPosition();
  Wake(snowman);
  float shoved = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    shoved = std::max(shoved, glm::length(head->localPosition() - seat));
  }
  EXPECT_GT(shoved, 0.1f);
  EXPECT_EQ(snowman->transform()->Find("Gust"), nullptr) << "the gust has blown past";
  StepSeconds(5.0);
  EXPECT_LT(glm::length(head->localPosition() - seat), 0.02f) << "and the head is back on its body";
}

}  // namespace
