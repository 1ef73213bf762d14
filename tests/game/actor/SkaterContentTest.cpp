// The shipped skater template on the shipped test course with a fork: her parts are wired, and in
// pose B she takes the branch, rejoins and reaches the end.
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Frostline::App::Game::Actor;
using Frostline::App::GameStatus;

namespace {

class SkaterContentTest : public FrostlineTest::WorldFixture {
 protected:
  void SetUp() override {
    Lanesmith::Loader = [](const std::string& key, GameObject& owner) {
      return Assets::Load<Prefab>(key, &owner);
    };
  }
  void TearDown() override { Lanesmith::Loader = nullptr; }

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

  Step(2);
  auto* mover = skater->GetComponent<Mover>();
  ASSERT_NE(mover->course(), nullptr);
  EXPECT_EQ(mover->course()->name(), "Course");
  EXPECT_EQ(mover->road().NextBranch(), &mover->course()->Branches()[0]);
  data->Pose = static_cast<int>(Frostline::App::Pose::B);
  Frostline::Instance::game()->SetStatus(GameStatus::Play);
  bool onBranch = false, rejoined = false;
  for (int i = 0; i < 60 * 60 && !mover->road().IsEndPoint; ++i) {
    Step(1);
    if (mover->road().IsOnBranch) onBranch = true;
    if (onBranch && !mover->road().IsOnBranch) rejoined = true;
  }
  EXPECT_TRUE(onBranch);
  EXPECT_TRUE(rejoined);
  EXPECT_TRUE(mover->road().IsEndPoint);
  EXPECT_NEAR(skater->transform()->position().z, 80.0f, 0.1f);
}

}  // namespace
