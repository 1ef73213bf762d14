// The skater on a course with a fork of pose A, holding pose B: play starts, she runs to the
// fork, takes the branch, rejoins the main course past the branch's end and reaches the end.
#include <gtest/gtest.h>

#include "SkaterFixture.h"

using namespace Engine;
using namespace Frostline::App::Game::Actor;
using Frostline::App::GameStatus;

namespace {

class SkaterScenarioTest : public FrostlineTest::SkaterFixture {};

TEST_F(SkaterScenarioTest, PoseBTakesTheBranchOfAForkOfPoseARejoinsAndReachesTheEnd) {
  Lanesmith* course = MakeCourse("Course", Straight(80.0f));
  Lanesmith* side =
      MakeCourse("Side", {{0, 0, 20}, {5, 0, 28}, {5, 0, 42}, {0, 0, 50}}, false, course->transform());
  side->IsBranch = true;
  Lanesmith::BranchData fork;
  fork.Creator = side;
  fork.StartBranchIndex = 2;  // z = 20
  fork.EndBranchIndex = 5;    // z = 50
  fork.Pose = Lanesmith::Pose::A;
  course->_Branches = {fork};
  Skater s = MakeSkater();
  s.data->Pose = static_cast<int>(Frostline::App::Pose::B);

  Play();
  ASSERT_EQ(s.hub->Action(), Action::Move);
  bool onBranch = false, rejoined = false;
  float maxX = 0.0f;
  int frames = 0;
  while (!s.mover->road().IsEndPoint && frames < 60 * 30) {
    Step(1);
    ++frames;
    const auto& road = s.mover->road();
    maxX = std::max(maxX, s.root->transform()->position().x);
    if (road.IsOnBranch) onBranch = true;
    if (onBranch && !road.IsOnBranch) rejoined = true;
  }
  EXPECT_TRUE(onBranch);
  EXPECT_GT(maxX, 4.0f) << "she ran along the side path";
  EXPECT_TRUE(rejoined);
  EXPECT_TRUE(s.mover->road().IsEndPoint);
  EXPECT_EQ(s.mover->road().NextBranch(), nullptr);
  EXPECT_NEAR(s.root->transform()->position().z, 80.0f, 0.05f);
  EXPECT_NEAR(s.root->transform()->position().x, 0.0f, 0.05f);
  // The branch is longer than the main-path stretch it replaces, so the run took longer than 80 m.
  const float branchLength = side->path().length();
  EXPECT_GT(static_cast<float>(frames) / 60.0f * 5.0f, 80.0f - 30.0f + branchLength - 0.5f);
  EXPECT_EQ(s.hub->Status(), Status::Fine);
  EXPECT_TRUE(game_->IsStatus(GameStatus::Play));
}

}  // namespace
