// The shipped skater template on the shipped test course with a fork: her parts are wired, and in
// pose B she takes the branch, rejoins and reaches the end; dead (a yeti's touch is deadly), she falls limp on the ice.
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/actor/Status.h"
#include "game/actor/collision/Ragdoller.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Frostline::App::Game::Actor;
using Frostline::App::GameStatus;

namespace {

class SkaterContentTest : public FrostlineTest::WorldFixture {
 protected:
  // Lanesmith gets its prefabs through a replaceable static loader. Pointing it at the asset
  // system lets the stage build its real lanes, with the requesting object handed on as owner.
  void SetUp() override {
    Lanesmith::Loader = [](const std::string& key, GameObject& owner) {
      return Assets::Load<Prefab>(key, &owner);
    };
  }
  // The loader is static and outlives the test, so it is cleared to keep it from reaching later
  // ones.
  void TearDown() override { Lanesmith::Loader = nullptr; }

  // A template that fails to load gives null, so the caller's ASSERT_NE stops the test there and
  // nothing tries to instantiate it.
  GameObject* Spawn(const std::string& key) {
    auto tpl = Assets::Load<Prefab>(key, nullptr);
    return tpl ? Instantiate(*tpl) : nullptr;
  }
};

TEST_F(SkaterContentTest, TemplateSkaterRunsTheTestCourseThroughItsFork) {
  ASSERT_NE(Spawn("Assets/Stages/TestFork.prefab"), nullptr);
  GameObject* skater = Spawn("Assets/Prefabs/Game/Skater.prefab");
  ASSERT_NE(skater, nullptr);
  EXPECT_TRUE(skater->CompareTag("Player"));
  auto* hub = skater->GetComponent<Provider>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->Is3D);
  EXPECT_TRUE(hub->ColliderGround);
  EXPECT_TRUE(hub->ColliderBody);
  ASSERT_TRUE(hub->ColliderAttack);
  EXPECT_NE(dynamic_cast<CapsuleCollider*>(hub->ColliderAttack.Get()), nullptr);
  EXPECT_TRUE(hub->Anim);
  EXPECT_TRUE(hub->Renderer);
  EXPECT_EQ(hub->Attr, 2);
  ASSERT_TRUE(hub->DataGame());
  auto* data = hub->GetData<DataActor>();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->JointCoG);

  // The course is read only after these two frames; the checks that follow depend on the mover
  // having found it by then.
  Step(2);
  auto* mover = skater->GetComponent<Mover>();
  ASSERT_NE(mover->course(), nullptr);
  EXPECT_EQ(mover->course()->name(), "Course");
  // Compares addresses: the road must point at the course's own branch, not at an equal copy.
  EXPECT_EQ(mover->road().NextBranch(), &mover->course()->Branches()[0]);
  // Set before play starts, so she is already in pose B when she reaches the fork.
  data->Pose = static_cast<int>(Frostline::App::Pose::B);
  Frostline::Instance::game()->SetStatus(GameStatus::Play);
  bool onBranch = false, rejoined = false;
  // The limit of 3600 frames turns a skater who gets stuck into failed checks below, not an
  // endless loop.
  for (int i = 0; i < 60 * 60 && !mover->road().IsEndPoint; ++i) {
    Step(1);
    if (mover->road().IsOnBranch) onBranch = true;
    // Being off the branch counts only after she has been on it, as she also starts the course off
    // it.
    if (onBranch && !mover->road().IsOnBranch) rejoined = true;
  }
  EXPECT_TRUE(onBranch);
  EXPECT_TRUE(rejoined);
  EXPECT_TRUE(mover->road().IsEndPoint);
  EXPECT_NEAR(skater->transform()->position().z, 80.0f, 0.1f);
}

TEST_F(SkaterContentTest, TemplateSkaterFallsLimpOntoTheIceWhenSheDies) {
  ASSERT_NE(Spawn("Assets/Stages/TestFork.prefab"), nullptr);
  GameObject* skater = Spawn("Assets/Prefabs/Game/Skater.prefab");
  ASSERT_NE(skater, nullptr);
  auto* hub = skater->GetComponent<Provider>();
  Step(2);
  Frostline::Instance::game()->SetStatus(GameStatus::Play);
  Step(60);  // skating
  Transform* model = hub->Anim->transform();
  auto* ragdoll = model->GetComponent<Frostline::App::Game::Collision::Ragdoller>();
  ASSERT_NE(ragdoll, nullptr);
  Transform* pelvis = model->Find("Body");
  ASSERT_NE(pelvis, nullptr);
  EXPECT_FALSE(ragdoll->limp());

  hub->SetStatus(Status::Dead);  // as the ragdoll hazard does
  // No frame has passed since SetStatus, so the ragdoll must go limp within the status
  // notification itself.
  ASSERT_TRUE(ragdoll->limp());
  // Both heights are taken before the next frame, while the model still stands; standing is the
  // pelvis height above her root.
  const Vector3 feet = skater->transform()->position();
  const float standing = pelvis->position().y - feet.y;
  Step(150);
  // Compared exactly: once dead, the root must not drift at all while the model drops away from
  // it.
  EXPECT_EQ(skater->transform()->position(), feet) << "only the model falls";
  const float lying = pelvis->position().y - feet.y;
  EXPECT_LT(lying, standing - 0.4f) << "the pelvis came down";
  EXPECT_GT(lying, 0.0f) << "through the ice";
  // The cosine of the pelvis' tilt: below 0.7 means it leans more than about 45 degrees from
  // upright.
  EXPECT_LT(glm::dot(pelvis->up(), Vector3(0, 1, 0)), 0.7f) << "still upright";
  // Each limb still hangs at its joint (pivot in the pelvis' frame, standing) and none sank.
  const struct {
    const char* name;
    // Given in the pelvis' own frame, so TransformPoint below carries the joint along with the
    // fallen body, however it lies.
    Vector3 pivot;
  } limbs[] = {{"ArmL", {-0.22f, 0.55f, 0}}, {"ArmR", {0.22f, 0.55f, 0}}, {"LegL", {-0.1f, 0, 0}}, {"LegR", {0.1f, 0, 0}}};
  for (const auto& limb : limbs) {
    Transform* t = model->Find(limb.name);
    ASSERT_NE(t, nullptr) << limb.name;
    EXPECT_LT(glm::distance(t->position(), pelvis->TransformPoint(limb.pivot)), 0.08f) << limb.name << " came off";
    // The point half a unit down the limb along its own axis must stay above the ice, which lies
    // at the height of her root.
    EXPECT_GT(t->TransformPoint({0, -0.5f, 0}).y, feet.y) << limb.name << " sank through the ice";
  }
}

TEST_F(SkaterContentTest, RunningIntoAYetiKillsHerAndSheFallsLimp) {
  ASSERT_NE(Spawn("Assets/Stages/TestFork.prefab"), nullptr);
  GameObject* skater = Spawn("Assets/Prefabs/Game/Skater.prefab");
  ASSERT_NE(skater, nullptr);
  // The sentry never strikes: only its deadly body can kill her.
  GameObject* yeti = Spawn("Assets/Prefabs/Game/Enemy/YetiSentry.prefab");
  ASSERT_NE(yeti, nullptr);
  // Placed on her line well ahead of the start, so she is skating by the time she meets it.
  yeti->transform()->SetPosition({0, 0, 12});
  auto* hub = skater->GetComponent<Provider>();
  Step(2);
  Frostline::Instance::game()->SetStatus(GameStatus::Play);
  // Stops on the frame she dies, so the position checked next is where it happened; 600 frames is
  // the limit if she never does.
  for (int i = 0; i < 60 * 10 && hub->Status() != Status::Dead; ++i) Step(1);
  ASSERT_EQ(hub->Status(), Status::Dead);
  EXPECT_NEAR(skater->transform()->position().z, 12.0f, 1.5f) << "died away from the yeti";
  // The game's change to GameOver is given two frames to follow her death, unlike the limp body,
  // which comes with the status itself.
  Step(2);
  EXPECT_TRUE(Frostline::Instance::game()->IsStatus(GameStatus::GameOver));
  auto* ragdoll = hub->Anim->GetComponent<Frostline::App::Game::Collision::Ragdoller>();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_TRUE(ragdoll->limp());
}

}  // namespace
