// The road's distance fade and the fork signs, on the shipped test course with one fork of pose A
// (z = 20 to 50, swinging out to x = 5).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/collision/Attr.h"
#include "game/actor/collision/HitParam.h"
#include "game/core/TimeController.h"
#include "game/core/res/Holder.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/BranchArrow.h"
#include "game/level/gimmick/Road.h"
#include "game/level/gimmick/TimeKeeper.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Frostline::App::Pose;
using Frostline::App::Game::Actor::Lanesmith;
using Frostline::App::Game::Gimmick::BranchArrow;
using Frostline::App::Game::Gimmick::Road;
using Frostline::App::Game::Gimmick::TimeKeeper;

namespace {

class CourseMarkersTest : public FrostlineTest::WorldFixture {
 protected:
  void TearDown() override { Lanesmith::Loader = nullptr; }

  // The test course with a road object under the main path and under its branch.
  GameObject* SpawnCourse() {
    auto tpl = Assets::Load<Prefab>("Assets/Stages/TestFork.prefab", nullptr);
    GameObject* root = Instantiate(*tpl);
    auto road = Assets::Load<Prefab>("Assets/Prefabs/Game/Course/RoadMesh.prefab", nullptr);
    Instantiate(*road, root->transform()->Find("Course"), false);
    Instantiate(*road, root->transform()->Find("Course/Side"), false);
    Step(2);
    return root;
  }
};

TEST_F(CourseMarkersTest, RoadFadesInAheadAndVanishesBehind) {
  struct Case {
    float x, d, alpha;
  };
  // forward 40, back 5: gone 5 behind, full up to 40 ahead, fading in over the next 5.
  for (Case c : {Case{10, 20, 0}, Case{15, 20, 0}, Case{16, 20, 1}, Case{60, 20, 1}, Case{62.5f, 20, 0.5f},
                 Case{65, 20, 0}, Case{90, 20, 0}}) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(Road::ColorAt(c.x, c.d, 40, 5).a, c.alpha, 1e-5f);
  }
}

TEST_F(CourseMarkersTest, RoadsDrawTheirCourseAndCountFromTheFork) {
  GameObject* root = SpawnCourse();
  auto* main = root->transform()->Find("Course/RoadMesh")->gameObject()->GetComponent<Road>();
  auto* side = root->transform()->Find("Course/Side/RoadMesh")->gameObject()->GetComponent<Road>();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(side, nullptr);
  auto* filter = main->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter->sharedMesh);
  EXPECT_GT(filter->sharedMesh->triangleCount(), 0u);
  // The main road runs 0 .. 80 m; the branch's from its fork at 20 m, a little longer than 30 m.
  ASSERT_FALSE(main->PairDistances().empty());
  EXPECT_NEAR(main->PairDistances().front(), 0.0f, 0.01f);
  EXPECT_NEAR(main->PairDistances().back(), 80.0f, 0.5f);
  ASSERT_FALSE(side->PairDistances().empty());
  EXPECT_NEAR(side->PairDistances().front(), 20.0f, 0.5f);
  EXPECT_GT(side->PairDistances().back(), 50.0f);
  // The road installed the loader, so the fork put up its sign.
  EXPECT_TRUE(Lanesmith::Loader);
  EXPECT_EQ(root->GetComponentsInChildren<BranchArrow>(true).size(), 1u);
}

TEST_F(CourseMarkersTest, ForkSignStandsOverEachRouteInItsPoses) {
  GameObject* root = SpawnCourse();
  auto* arrow = root->GetComponentInChildren<BranchArrow>(true);
  ASSERT_NE(arrow, nullptr);
  // Pose A keeps the main line; B and C take the branch: one pose on the main route's arrow
  // (_Arrow01), two on the branch's (_Arrow02).
  const auto& mainRoad = *arrow->GetData();
  EXPECT_NEAR(mainRoad.Pos.z, 24.0f, 0.1f);
  EXPECT_NEAR(mainRoad.Pos.x, 0.0f, 0.01f);
  EXPECT_GT(arrow->BranchRoad().Pos.x, 0.5f);
  Transform* one = arrow->_Arrow01.Get();
  Transform* two = arrow->_Arrow02.Get();
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_LT(glm::length(one->position() - mainRoad.Pos), 0.25f);
  EXPECT_LT(glm::length(two->position() - arrow->BranchRoad().Pos), 0.25f);
  const auto arrowMats =
      Frostline::App::Game::Res::MaterialArrayHolder::Get(Frostline::App::Define::Path::ArrowMat(0), root);
  ASSERT_EQ(arrowMats.size(), 3u);
  auto material = [&](Pose p) { return arrowMats[static_cast<size_t>(p)]; };
  auto oneRenderers = one->gameObject()->GetComponentsInChildren<Renderer>(true);
  auto twoRenderers = two->gameObject()->GetComponentsInChildren<Renderer>(true);
  ASSERT_GE(twoRenderers.size(), 2u);
  EXPECT_EQ(oneRenderers[0]->sharedMaterial(), material(Pose::A));
  EXPECT_EQ(twoRenderers[0]->sharedMaterial(), material(Pose::B));
  EXPECT_EQ(twoRenderers[1]->sharedMaterial(), material(Pose::C));
}

TEST_F(CourseMarkersTest, ForkSlowsTimeFromBeforeItsStartUntilPastItsSigns) {
  GameObject* root = SpawnCourse();
  Step(1);
  std::vector<TimeKeeper*> starts, ends;
  for (TimeKeeper* k : root->GetComponentsInChildren<TimeKeeper>(true))
    (k->_Type == TimeKeeper::Type::Start ? starts : ends).push_back(k);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 2u) << "one on each route, by the signs";
  // The fork starts at 20 m: slow motion from 7 m before it, over before the signs at 24 m.
  EXPECT_NEAR(starts[0]->transform()->position().z, 13.0f, 0.1f);
  auto* arrow = root->GetComponentInChildren<BranchArrow>(true);
  std::vector<Vector3> ends_at = {ends[0]->transform()->position(), ends[1]->transform()->position()};
  for (const Vector3& want : {arrow->GetData()->Pos, arrow->BranchRoad().Pos}) {
    EXPECT_TRUE(glm::length(ends_at[0] - want) < 0.01f || glm::length(ends_at[1] - want) < 0.01f);
  }
  for (TimeKeeper* k : {starts[0], ends[0], ends[1]}) {
    auto* c = k->GetComponentInChildren<Collider>(true);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->enabled()) << "a keeper switches its trigger on once it stands in place";
  }

  auto* time = Frostline::Instance::time();
  ASSERT_NE(time, nullptr);
  Frostline::App::Game::Collision::HitParam hit;
  hit.Attr = Frostline::App::Game::Collision::AttrUtil::Get({Frostline::App::Game::Collision::Attr::Player});
  starts[0]->OnHit(hit);
  EXPECT_FLOAT_EQ(Time::timeScale(), starts[0]->_TimeScale);
  EXPECT_EQ(time->_Prio, Frostline::App::Manager::TimePriority::Default);
  ends[1]->OnHit(hit);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  starts[0]->OnHit(hit);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a keeper reacts to its first contact only";
  EXPECT_TRUE(ends[0]->enabled());
  EXPECT_FALSE(ends[0]->used());
}

}  // namespace
