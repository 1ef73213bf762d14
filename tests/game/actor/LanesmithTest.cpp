/*
 * Tests courses that fork: how Lanesmith sets up its branch records and how a RoadData cursor
 * travels along the main path and its side paths. The fixture builds the courses, fills the branch
 * list and runs Setup on the stored records; a cursor then takes its sorted fork list from them.
 * From there a frame goes in a fixed order: the distance grows, CheckBranch decides on the coming
 * fork from the held pose, and GetPointDirection turns the distance into a position and moves the
 * cursor on or off a branch. The last test covers how course changes are announced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "game/actor/IPathUpdater.h"
#include "game/actor/Lanesmith.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Frostline::App::Pose;
using Frostline::App::Game::Actor::IPathUpdater;
using Frostline::App::Game::Actor::Lanesmith;
using Road = Lanesmith::RoadData;

namespace {

// The parent is set without keeping the world pose, so anchors are local to it. The fixture's main
// course stands at the origin, which lets side paths be written in the same coordinates as the
// main one.
Lanesmith* MakeCourse(const std::string& name, std::vector<Vector3> anchors, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->AddComponent<PathCreator>()->SetBezierPath(BezierPath(std::move(anchors)));
  return go->AddComponent<Lanesmith>();
}

// With the default step, anchor i lies at z = 10 * i: a length of 100 gives 11 anchors, and anchor
// 3 is at 30. The 1e-3 slack keeps the last anchor when repeated float addition lands slightly
// over the length.
std::vector<Vector3> Straight(float length, float step = 10.0f) {
  std::vector<Vector3> a;
  for (float z = 0.0f; z <= length + 1e-3f; z += step) a.emplace_back(0.0f, 0.0f, z);
  return a;
}

// Indices refer to anchors of the main course; an end of -1 means the branch never rejoins. The
// pose is an int so that tests can pass combined values such as 3 or 7, and a null creator makes a
// branch without a path.
Lanesmith::BranchData Branch(Lanesmith* creator, int start, int end, int pose) {
  Lanesmith::BranchData b;
  b.Creator = creator;
  b.StartBranchIndex = start;
  b.EndBranchIndex = end;
  b.Pose = static_cast<Lanesmith::Pose>(pose);
  return b;
}

// A 100 m straight main course with a side path that leaves at z = 30 and rejoins at z = 50, and a
// second fork at z = 70 rejoining at z = 90.
class LanesmithTest : public FrostlineTest::WorldFixture {
 protected:
  void SetUp() override {
    // Needed before Setup runs below, which creates markers from a loaded template. The loader is
    // static, so TearDown clears it to keep it from reaching later tests.
    Lanesmith::Loader = [](const std::string& key, GameObject& owner) {
      return Assets::Load<Prefab>(key, &owner);
    };
    main_ = MakeCourse("Main", Straight(100.0f));
    side_ = MakeCourse("Side", {{0, 0, 30}, {6, 0, 40}, {0, 0, 50}}, main_->transform());
    side_->IsBranch = true;
    second_ = MakeCourse("Second", {{0, 0, 70}, {-6, 0, 80}, {0, 0, 90}}, main_->transform());
    second_->IsBranch = true;
    // Anchors 3 and 5 give distances 30 to 50, and anchors 7 and 9 give 70 to 90. Setup must run
    // on the records inside the list, not on copies, because the marker objects point back to
    // them.
    main_->_Branches = {Branch(side_, 3, 5, 1), Branch(second_, 7, 9, 1)};
    for (auto& b : main_->Branches()) b.Setup(*main_);
  }

  void TearDown() override { Lanesmith::Loader = nullptr; }

  Road CursorAt(float dist, bool onBranch = false) {
    Road road;
    road.SetDist(dist);
    // Distance and branch flag come before Setup, which uses both to choose the cursor's first
    // fork.
    road.IsBranch = onBranch;
    road.Setup(main_->Branches());
    return road;
  }

  // Moves a cursor the way the skater does: advance, check the fork, query.
  void Advance(Road& road, float delta, int pose) {
    road.SetDist(road.Dist() + delta);
    // The fork is decided at the new distance but before the query, which is what puts the cursor
    // on the branch. The 1.0 is how far ahead of a fork the decision opens.
    road.CheckBranch(pose, 1.0f);
    main_->GetPointDirection(road);
  }

  Lanesmith* main_ = nullptr;
  Lanesmith* side_ = nullptr;
  Lanesmith* second_ = nullptr;
};

// Checks the distances derived from the anchors, that a second Setup leaves them alone, and how
// the route flag follows from the pose set.
TEST_F(LanesmithTest, SetupComputesDistancesOnceAndTheTrueRoute) {
  const auto& b = main_->Branches()[0];
  EXPECT_NEAR(b.DistStart, 30.0f, 1e-3f);
  EXPECT_NEAR(b.DistEnd, 50.0f, 1e-3f);
  EXPECT_TRUE(b._IsSetup);

  // Moving the anchors later does not recompute an already set-up branch.
  main_->transform()->SetPosition({0, 0, 5});
  main_->Branches()[0].Setup(*main_);
  EXPECT_NEAR(main_->Branches()[0].DistStart, 30.0f, 1e-3f);

  // In these cases a set of exactly one pose (1, 2, 4) is not a true route, while an empty set (0)
  // or several poses together (3, 7) is.
  struct Case {
    int pose;
    bool trueRoute;
  };
  for (const Case c :
       {Case{1, false}, Case{2, false}, Case{4, false}, Case{3, true}, Case{0, true}, Case{7, true}}) {
    auto rec = Branch(side_, 3, -1, c.pose);
    rec.Setup(*main_);
    EXPECT_EQ(rec.IsTrueRoute, c.trueRoute) << "pose set " << c.pose;
    EXPECT_EQ(rec.DistEnd, 0.0f) << "no rejoin anchor keeps DistEnd at 0";
  }
}

// Setup already ran in the fixture, so the markers are there without a step. The order shows that
// one branch is finished before the next begins: its arrow, then its start marker.
TEST_F(LanesmithTest, EachBranchGetsOneArrowAndOneStartMarkerUnderTheMainCourse) {
  std::vector<std::string> names;
  std::vector<const Lanesmith::BranchData*> branches;
  for (Transform* child : main_->transform()->children()) {
    // The side courses are children of the main course as well, but carry no BranchHolder and are
    // passed over.
    if (auto* holder = child->gameObject()->GetComponent<Lanesmith::BranchHolder>()) {
      names.push_back(child->name());
      branches.push_back(holder->Branch);
      EXPECT_EQ(holder->Creator.Get(), main_);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BranchArrow", "BranchStart", "BranchArrow", "BranchStart"}));
  EXPECT_EQ(branches[0], &main_->Branches()[0]);
  EXPECT_EQ(branches[3], &main_->Branches()[1]);
  EXPECT_TRUE(main_->_BranchArrow) << "the template is kept for the next branch";

  // A repeated set-up creates nothing more.
  for (auto& b : main_->Branches()) b.Setup(*main_);
  EXPECT_EQ(main_->transform()->childCount(), 6);  // two branch paths, four markers
}

// On a 20 m course, 19.9 is not yet the end, and 25 is held at 20 and sets IsEndPoint. The flag
// stays set even when the same cursor goes back to 3, so a new run needs a new cursor.
TEST_F(LanesmithTest, FreshCursorStandsAtTheStartUntilItReachesTheEnd) {
  Lanesmith* plain = MakeCourse("Plain", Straight(20.0f));
  Road road;
  road.Setup(plain->Branches());
  plain->GetPointDirection(road);
  EXPECT_NEAR(glm::length(road.Pos), 0.0f, 1e-4f);
  EXPECT_NEAR(road.Dir.z, 1.0f, 1e-4f);
  EXPECT_FALSE(road.IsEndPoint);
  EXPECT_EQ(road.NextBranch(), nullptr);

  road.SetDist(19.9f);
  plain->GetPointDirection(road);
  EXPECT_FALSE(road.IsEndPoint);
  road.SetDist(25.0f);
  plain->GetPointDirection(road);
  EXPECT_TRUE(road.IsEndPoint);
  EXPECT_NEAR(road.Pos.z, 20.0f, 1e-4f) << "clamped at the end";
  road.SetDist(3.0f);
  plain->GetPointDirection(road);
  EXPECT_TRUE(road.IsEndPoint) << "never cleared";
}

// Holding the fork's own pose keeps the cursor on the main path; another pose or none turns it
// off.
TEST_F(LanesmithTest, HeldPoseDecidesTheForkOfPoseA) {
  struct Case {
    int pose;
    bool takesBranch;
  };
  for (const Case c : {Case{static_cast<int>(Pose::A), false}, Case{static_cast<int>(Pose::B), true},
                       Case{static_cast<int>(Pose::None), true}}) {
    Road road = CursorAt(0.0f);
    float maxX = 0.0f;
    for (int i = 0; i < 120; ++i) {
      // The main path stays at x = 0 and the side path swings out to 6, so a largest x above 3
      // means the branch was taken. The loop stops past 45, before the rejoin at 50 and the second
      // fork at 70.
      Advance(road, 0.5f, c.pose);
      maxX = std::max(maxX, road.Pos.x);
      if (road.Dist() > 45.0f) break;
    }
    EXPECT_EQ(maxX > 3.0f, c.takesBranch) << "pose " << c.pose;
  }
}

TEST_F(LanesmithTest, ForkIsDecidedWhileItsStartIsWithinOneAheadAndFixedOncePassed) {
  const int a = static_cast<int>(Pose::A);
  const int b = static_cast<int>(Pose::B);
  struct Step {
    float delta;
    int pose;
    bool isBranch;
    const char* why;
  };
  // The fork starts at 30. The distances after the six steps are 28.0, 29.2, 29.7, 30.2, 30.7 and
  // 31.2, so the decision is open from the second step and final after the fourth.
  const Step steps[] = {
      {28.0f, b, false, "two metres short: too far to decide"},
      {1.2f, b, true, "within 1 of the start: pose B turns off"},
      {0.5f, a, false, "still short of the start: decided again"},
      {0.5f, b, true, "the frame that passes the start decides last"},
      {0.5f, a, true, "past the start: a new pose changes nothing"},
      {0.5f, a, true, "and on the branch it stays"},
  };
  Road road = CursorAt(0.0f);
  for (const Step& s : steps) {
    Advance(road, s.delta, s.pose);
    EXPECT_EQ(road.IsBranch, s.isBranch) << s.why << " at " << road.Dist();
  }
  EXPECT_TRUE(road.IsOnBranch);
  EXPECT_GT(road.Pos.x, 0.0f);
}

TEST_F(LanesmithTest, OvershootPastTheBranchEndCarriesOntoTheMainPath) {
  Road road = CursorAt(29.5f);
  Advance(road, 0.5f, static_cast<int>(Pose::B));
  ASSERT_TRUE(road.IsBranch);
  const float branchLength = side_->path().length();
  ASSERT_GT(branchLength, 20.0f);

  const float x = 1.5f;
  // On a branch the distance runs on from the fork, so the branch ends at 30 plus its own length.
  // The 1.5 beyond that is added to the rejoin distance, giving 51.5. As the branch is longer than
  // the 20 m it replaces, the cursor's distance drops here although it moves forward.
  road.SetDist(30.0f + branchLength + x);
  main_->GetPointDirection(road);
  EXPECT_FALSE(road.IsOnBranch);
  EXPECT_FALSE(road.IsBranch);
  EXPECT_NEAR(road.Dist(), 50.0f + x, 1e-3f);
  EXPECT_NEAR(road.Pos.z, 50.0f + x, 1e-3f);
  EXPECT_NEAR(road.Pos.x, 0.0f, 1e-3f);
  EXPECT_EQ(road.NextBranch(), &main_->Branches()[1]);
  EXPECT_FALSE(road.IsEndPoint);
}

TEST_F(LanesmithTest, StayingOnTheMainPathDropsTheForkOnceItsRejoinIsBehind) {
  Road road = CursorAt(0.0f);
  // 100 steps of 0.5 reach exactly 50, the rejoin distance of the first fork, which is where the
  // cursor goes on to the second.
  for (int i = 0; i < 100; ++i) Advance(road, 0.5f, static_cast<int>(Pose::A));  // to 50
  EXPECT_EQ(road.NextBranch(), &main_->Branches()[1]);
  EXPECT_EQ(road._BranchIndex, 1);

  // A fork with no rejoin anchor (DistEnd 0) is dropped by the first query when not turning off.
  Lanesmith::BranchData lone = Branch(second_, 7, -1, 1);
  // Set up before it is copied into the list, so the copy carries the finished distances.
  lone.Setup(*main_);
  main_->_Branches = {lone};
  Road early = CursorAt(2.0f);
  main_->GetPointDirection(early);
  EXPECT_EQ(early.NextBranch(), nullptr);
}

// The list is deliberately out of order: 70, 30, no path, 30. The cursor must drop the one without
// a path and sort the rest to 30, 30, 70, with the two equal starts left in their listed order.
TEST_F(LanesmithTest, CursorSetupSortsByStartKeepingAuthoredOrderAndSkipsPathlessBranches) {
  Lanesmith* third = MakeCourse("Third", {{0, 0, 30}, {0, 3, 40}}, main_->transform());
  auto first = Branch(side_, 3, 5, 1);
  auto tie = Branch(third, 3, -1, 2);
  auto later = Branch(second_, 7, 9, 1);
  auto pathless = Branch(nullptr, 1, 2, 1);
  main_->_Branches = {later, first, pathless, tie};
  for (auto& b : main_->Branches()) b.Setup(*main_);

  Road road = CursorAt(0.0f);
  ASSERT_EQ(road._Branches.size(), 3u);
  EXPECT_EQ(road._Branches[0]->Creator.Get(), side_);
  EXPECT_EQ(road._Branches[1]->Creator.Get(), third);
  EXPECT_EQ(road._Branches[2]->Creator.Get(), second_);
  EXPECT_EQ(road.NextBranch(), road._Branches[0]);

  // A cursor standing on a branch takes the last fork started at or before its distance.
  Road onBranch = CursorAt(35.0f, true);
  // At 35 both forks at 30 have started, so the later one in sorted order is chosen.
  // `_BranchIndex` nevertheless stays at 0.
  EXPECT_EQ(onBranch.NextBranch(), onBranch._Branches[1]);
  EXPECT_EQ(onBranch._BranchIndex, 0);
  // Before any fork, the previous choice stays (none for a new cursor).
  Road before = CursorAt(10.0f, true);
  // A cursor on the main path at this distance would be given the first fork ahead; one marked as
  // on a branch looks backwards and finds none.
  EXPECT_EQ(before.NextBranch(), nullptr);
}

// Logs its object's name on each notification. The log belongs to the test and has to outlive the
// object.
class Placed : public Behaviour, public IPathUpdater {
 public:
  explicit Placed(std::vector<std::string>* log) : log_(log) {}
  void UpdatePath() override { log_->push_back(name()); }

 private:
  std::vector<std::string>* log_;
};

TEST_F(LanesmithTest, CourseChangesReachTheNearestRegisteredCourseAndAllPlacedObjects) {
  int mainCalls = 0;
  main_->creator()->SetPathUpdated([&] { ++mainCalls; });
  side_->TriggerPathUpdate();
  // The search goes up from the side course and stops at the first callback it meets, so once the
  // side course has its own, the main count stays at 1.
  EXPECT_EQ(mainCalls, 1) << "the branch has no callback of its own: its parent course answers";
  int sideCalls = 0;
  side_->creator()->SetPathUpdated([&] { ++sideCalls; });
  side_->TriggerPathUpdate();
  EXPECT_EQ(sideCalls, 1);
  EXPECT_EQ(mainCalls, 1);

  GameObject* stage = GameObject::Create("Stage");
  // The main course joins the stage before Heart and Gate, which makes it the first child.
  // Notification from it covers its siblings as well as its own descendants, going depth first:
  // Nested under the side course, then Heart, then Gate.
  main_->transform()->SetParent(stage->transform(), false);
  std::vector<std::string> log;
  for (const char* n : {"Heart", "Gate"}) {
    GameObject* go = GameObject::Create(n);
    go->transform()->SetParent(stage->transform(), false);
    go->AddComponent<Placed>(&log);
  }
  GameObject* nested = GameObject::Create("Nested");
  nested->transform()->SetParent(side_->transform(), false);
  nested->AddComponent<Placed>(&log);
  main_->NotifyPathUpdater();
  EXPECT_EQ(log, (std::vector<std::string>{"Nested", "Heart", "Gate"}));
}

}  // namespace
