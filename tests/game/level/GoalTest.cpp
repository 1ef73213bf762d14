// The shipped goal with the template skater: the steps her hearts pay for, gold, the coin rate of
// the plate she reaches, the camera and the performers; the goal fruit; and one whole run of the
// test course that ends in the goal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/actor/Action.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attr.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/Fruit.h"
#include "game/level/gimmick/Goal.h"
#include "game/level/gimmick/GoalActor.h"
#include "game/level/gimmick/GoalCup.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Pose;
using Frostline::App::Game::Actor::Action;
using Frostline::App::Game::Actor::DataActor;
using Frostline::App::Game::Actor::Lanesmith;
using Frostline::App::Game::Actor::Provider;
using Frostline::App::Manager::GameController;
using namespace Frostline::App::Game::Gimmick;

// Shared set-up for the goal and fruit tests. SetUp must run before anything is spawned, since it
// installs the static Lanesmith::Loader and fetches the game controller. Contacts are delivered by
// calling OnHit directly with a hand-made HitParam, so these tests need no physics overlap.
class GoalFixture : public FrostlineTest::GameFixture {
 protected:
  void SetUp() override {
    // The loader receives the owner object and passes it on to Assets::Load, whereas Spawn below
    // loads its prefabs with a null owner.
    Lanesmith::Loader = [](const std::string& key, GameObject& owner) { return Assets::Load<Prefab>(key, &owner); };
    game_ = Frostline::Instance::game();
    ASSERT_NE(game_, nullptr);
  }
  void TearDown() override {
    // Both the loader and the game mode are static state that outlives the fixture. Without this
    // reset a test that switches to Bonus would leak that mode into the next one.
    Lanesmith::Loader = nullptr;
    Frostline::Instance::SetGameMode(GameMode::Undefined);
  }

  // Returns null when the prefab cannot be loaded, so callers assert on the result. The position
  // is applied right after Instantiate and before the caller's first Step.
  GameObject* Spawn(const std::string& key, Vector3 pos = Vector3(0.0f)) {
    auto tpl = Assets::Load<Prefab>(key, nullptr);
    if (!tpl) return nullptr;
    GameObject* go = Instantiate(*tpl);
    go->transform()->SetPosition(pos);
    return go;
  }
  // The template skater, standing at the origin.
  Provider* SpawnSkater() {
    GameObject* s = Spawn("Assets/Prefabs/Game/Skater.prefab");
    return s ? s->GetComponent<Provider>() : nullptr;
  }
  // Builds a contact as the skater would cause it: the Player attribute plus her Provider. The hit
  // keeps a plain pointer to the hub, which must outlive the call it is passed to.
  static Frostline::App::Game::Collision::HitParam HitBy(Provider& hub) {
    Frostline::App::Game::Collision::HitParam hit;
    hit.Attr = Frostline::App::Game::Collision::AttrUtil::Get({Frostline::App::Game::Collision::Attr::Player});
    hit.Provider = &hub;
    return hit;
  }
  // Steps until the run is complete (or `seconds` have gone).
  void StepUntilComplete(double seconds) {
    // Counts 60 frames to a second, so 10.0 allows at most 600 steps. The status is tested before
    // each step, and running out of time is silent, so callers must assert Complete themselves.
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !game_->IsStatus(GameStatus::Complete); ++i) Step(1);
  }

  GameController* game_ = nullptr;
};

// --- The climb ---------------------------------------------------------------------------------

struct Climb {
  // One row of the table: the hearts the level offers, the hearts she holds at the goal, and the
  // number of steps those should buy.
  int heartMax;
  int hearts;
  int steps;  // climbed
};

class GoalClimbTest : public GoalFixture, public ::testing::WithParamInterface<Climb> {};

// Hearts per step for HeartMax 40 and the shipped rates: 2, 4, 12, 18, 24, 30, 34, 38, 39 in all.
// Each total climbs exactly as far as it pays for; one heart short stops a step lower.
INSTANTIATE_TEST_SUITE_P(
    NeedTable, GoalClimbTest,
    ::testing::Values(Climb{40, 0, 0}, Climb{40, 1, 0}, Climb{40, 2, 1}, Climb{40, 3, 1}, Climb{40, 4, 2},
                      Climb{40, 11, 2}, Climb{40, 12, 3}, Climb{40, 13, 3}, Climb{40, 17, 3}, Climb{40, 18, 4},
                      Climb{40, 23, 4}, Climb{40, 24, 5}, Climb{40, 30, 6}, Climb{40, 33, 6}, Climb{40, 34, 7},
                      Climb{40, 38, 8}, Climb{40, 39, 9}, Climb{40, 40, 9},
                      // Every heart of the level always clears every step.
                      Climb{7, 7, 9}, Climb{23, 23, 9}, Climb{101, 101, 9}),
    [](const ::testing::TestParamInfo<Climb>& p) {
      // The row becomes part of the test name, for example Max40Hearts12. The names must be
      // unique, so no pair of heartMax and hearts may appear twice in the table.
      return "Max" + std::to_string(p.param.heartMax) + "Hearts" + std::to_string(p.param.hearts);
    });

// Runs one full finish for each row: set the counters, hit the goal, wait for Complete, then
// compare steps, coins, camera and performer. Nine steps is the gold case, and the later checks
// split on it.
TEST_P(GoalClimbTest, HeartsPayForStepsAndTheLastPlateSetsTheCoinRate) {
  const Climb c = GetParam();
  GameObject* goalObject = Spawn("Assets/Prefabs/Game/Goal.prefab", Vector3(0.0f, 0.0f, 10.0f));
  ASSERT_NE(goalObject, nullptr);
  Provider* hub = SpawnSkater();
  ASSERT_NE(hub, nullptr);
  auto* goal = goalObject->GetComponent<Goal>();
  auto* performer = goalObject->GetComponentInChildren<GoalActor>(true);
  auto* cup = goalObject->GetComponentInChildren<GoalCup>(true);
  ASSERT_TRUE(goal && performer && cup);
  // The components need a couple of frames to start before the goal's points can be read.
  Step(2);
  ASSERT_EQ(goal->points().size(), 10u) << "the landing point and nine steps";
  ASSERT_TRUE(goal->_EftPerfect);
  EXPECT_FALSE(goal->_EftPerfect->gameObject()->activeSelf()) << "hidden until a gold finish";
  EXPECT_FALSE(performer->performer()->gameObject()->activeInHierarchy()) << "the figure waits for the goal jump";

  // The maximum has to come before the hearts because the count is clamped to HeartMax; with the
  // order reversed the hearts would be lost. The zero is the display delay.
  game_->HeartMax = c.heartMax;
  game_->AddHeart(c.hearts, 0.0f);
  game_->AddMoney(10);
  goal->OnHit(HitBy(*hub));
  EXPECT_EQ(hub->Action(), Action::GoalJump);
  EXPECT_TRUE(performer->performer()->gameObject()->activeInHierarchy());
  ASSERT_NE(goal->rig(), nullptr) << "the main camera's parent is taken over";
  // Remembered before the penguin starts running, so the last check can tell that it turned back
  // to the same direction.
  const Vector3 facing = performer->performer()->forward();
  // The rig becomes a sibling of the goal, sharing its parent.
  EXPECT_EQ(goal->rig()->parent(), goalObject->transform()->parent());

  StepUntilComplete(10.0);
  ASSERT_TRUE(game_->IsStatus(GameStatus::Complete));
  EXPECT_EQ(hub->Action(), Action::Finish);
  EXPECT_EQ(game_->GoalStepNum, c.steps);
  const bool gold = c.steps == 9;
  EXPECT_EQ(game_->IsGold, gold);
  EXPECT_EQ(game_->HeartNum(), 0) << "the counter drains to 0 on the last step reached";
  // Index 0 is the landing point, so the number of steps climbed is directly the index of the step
  // she stands on.
  const Vector3 at = goal->points()[static_cast<size_t>(c.steps)];
  EXPECT_LT(glm::length(hub->transform()->position() - at), 1e-3f) << "she stands on the last step she paid for";

  // One rate for each step, lowest first, so step n uses entry n - 1. Twelve of 40 hearts climb
  // three steps, and 10 coins at 1.3 become 13. With no step climbed there is no plate, the 10
  // coins stay as they are, and the index -1 is avoided.
  const float rates[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.8f, 1.9f, 2.0f};
  const int money = c.steps == 0 ? 10 : static_cast<int>(std::ceil(10.0f * rates[c.steps - 1]));
  EXPECT_EQ(game_->Money(), money) << "the plate of the highest step reached";

  // Leaves time for the gold view and the cup to settle before their end state is compared.
  StepSeconds(2.0);
  Transform* rig = goal->rig();
  EXPECT_EQ(goal->_EftPerfect->gameObject()->activeSelf(), gold);
  if (gold) {
    EXPECT_FALSE(goal->following());
    EXPECT_LT(glm::length(rig->position() - goal->_CameraPosGold->position()), 1e-3f);
    EXPECT_FALSE(cup->gameObject()->activeSelf()) << "lifted away when she arrived on top";
  } else {
    EXPECT_TRUE(goal->following());
    // The expected camera position is rebuilt from her own position: her progress along the
    // points, clamped to 0..1, is the blend between the start and end poses.
    const float t = Mathf::Clamp01(Goal::Progress(goal->points(), hub->transform()->position()));
    const Vector3 expect = Vec3::Lerp(goal->_CameraPosStart->position(), goal->_CameraPosEnd->position(), t);
    EXPECT_LT(glm::length(rig->position() - expect), 1e-3f) << "the camera stays with her";
    EXPECT_TRUE(cup->gameObject()->activeSelf());
  }

  // After a gold finish the penguin runs its path and strikes its pose at the end.
  EXPECT_EQ(performer->status(), gold ? GoalActor::Status::Run : GoalActor::Status::Idle);
  // Without gold the performer stays idle, so there is no run to wait for.
  if (!gold) return;
  StepSeconds(8.0);
  EXPECT_EQ(performer->status(), GoalActor::Status::Pose);
  // A dot product above 0.999 allows a deviation of roughly two and a half degrees.
  EXPECT_GT(glm::dot(performer->performer()->forward(), facing), 0.999f) << "facing as before the run";
}

// Checks the camera on each frame of the climb, where the table test above looks at the end state.
// A full 40 of 40 hearts is used so that the progress covers the whole range up to the top.
TEST_F(GoalFixture, CameraFollowsTheClimbFromTheStartPoseTowardsTheEndPose) {
  GameObject* goalObject = Spawn("Assets/Prefabs/Game/Goal.prefab", Vector3(0.0f, 0.0f, 10.0f));
  Provider* hub = SpawnSkater();
  ASSERT_TRUE(goalObject && hub);
  auto* goal = goalObject->GetComponent<Goal>();
  Step(2);
  game_->HeartMax = 40;
  game_->AddHeart(40, 0.0f);
  goal->OnHit(HitBy(*hub));
  // A repeated contact must not start the sequence again, or the jump and the camera move would be
  // disturbed.
  goal->OnHit(HitBy(*hub));  // one contact only
  EXPECT_FALSE(goal->following());
  StepSeconds(0.55);
  ASSERT_TRUE(goal->following()) << "once the rig has reached the start pose";
  // Starts below any expected progress so that the first comparison passes; afterwards each frame
  // is compared with the one before, with a small slack for rounding.
  float last = -1.0f;
  for (int i = 0; i < 600 && !game_->IsStatus(GameStatus::Complete); ++i) {
    Step(1);
    const float t = Goal::Progress(goal->points(), hub->transform()->position());
    EXPECT_GE(t, last - 1e-4f) << "she only climbs";
    last = t;
    // The break comes after last is updated, so last still holds the progress of the top step for
    // the final check.
    if (!goal->following()) break;  // the gold view takes over on the top step
    const Vector3 expect =
        Vec3::Lerp(goal->_CameraPosStart->position(), goal->_CameraPosEnd->position(), Mathf::Clamp01(t));
    ASSERT_LT(glm::length(goal->rig()->position() - expect), 1e-3f) << "frame " << i;
  }
  EXPECT_NEAR(last, 1.0f, 1e-3f) << "the top is the end of the projection";
}

// The system language is global to the application, so it is saved here and put back at the end of
// the test.
TEST_F(GoalFixture, PerformerWearsTheChineseGarmentOnlyOnSimplifiedChineseSystems) {
  const SystemLanguage saved = Application::systemLanguage();
  for (const SystemLanguage lang : {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
    Application::SetSystemLanguage(lang);
    // Each language gets a goal of its own, spawned after the language is set, so the first goal's
    // choice of material has no bearing on the second.
    GameObject* goalObject = Spawn("Assets/Prefabs/Game/Goal.prefab", Vector3(0.0f, 0.0f, 10.0f));
    ASSERT_NE(goalObject, nullptr);
    auto* performer = goalObject->GetComponentInChildren<GoalActor>(true);
    Step(1);
    ASSERT_FALSE(performer->_MeshPants.empty());
    for (const auto& r : performer->_MeshPants) {
      // Comparing two booleans checks both directions: the material must be there for Simplified
      // and must be absent for Traditional.
      EXPECT_EQ(r->sharedMaterial() == performer->_MatPantsCN, lang == SystemLanguage::ChineseSimplified)
          << static_cast<int>(lang);
    }
  }
  Application::SetSystemLanguage(saved);
}

// --- The fruit ---------------------------------------------------------------------------------

TEST_F(GoalFixture, SweetIsChosenByLevelNumber) {
  struct Case {
    int level, count, sweet;
  };
  // Numbers start at 1 and wrap after the last sweet: level 10 of 7 gives (10 - 1) % 7 + 1 = 3.
  // Level 0 gives the first sweet, and a single sweet serves level 5 as well.
  for (const Case c : {Case{1, 7, 1}, Case{7, 7, 7}, Case{8, 7, 1}, Case{10, 7, 3}, Case{0, 7, 1}, Case{5, 1, 1}})
    EXPECT_EQ(Fruit::SweetNumber(c.level, c.count), c.sweet) << c.level << " of " << c.count;

  // Set before the stage is spawned, so the number is in place when the fruit picks its model.
  // With seven sweets, level 10 selects the third.
  game_->StageDisplayNo = 10;
  ASSERT_NE(Spawn("Assets/Stages/TestGoal.prefab"), nullptr);
  Step(2);
  auto* fruit = world().FindObjectOfType<Fruit>();
  ASSERT_NE(fruit, nullptr);
  ASSERT_NE(fruit->model(), nullptr);
  EXPECT_EQ(fruit->model()->gameObject()->name(), "Sweet03");
}

TEST_F(GoalFixture, CaughtFruitBurstsIntoHeartsOfTheSkatersPose) {
  ASSERT_NE(Spawn("Assets/Stages/TestGoal.prefab"), nullptr);
  Provider* hub = SpawnSkater();
  ASSERT_NE(hub, nullptr);
  // Read before the first steps, since items raise HeartMax when they start. The difference is
  // then what this stage contributes.
  const int before = game_->HeartMax;
  Step(2);
  auto* fruit = world().FindObjectOfType<Fruit>();
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(game_->HeartMax - before, 3 * 5 + 8) << "three big hearts of five and the fruit's eight";
  StepSeconds(0.6);
  EXPECT_NEAR(fruit->transform()->position().y, 0.0f, 1e-3f) << "dropped onto the course";
  EXPECT_NEAR(fruit->transform()->position().z, 3.0f, 1e-3f) << "the ahead distance";

  hub->GetData<DataActor>()->Pose = static_cast<int>(Pose::C);
  fruit->OnHit(HitBy(*hub));
  // The second contact must have no effect; otherwise the final count would differ from eight.
  fruit->OnHit(HitBy(*hub));
  ASSERT_EQ(fruit->hearts().size(), 8u);
  for (const auto& h : fruit->hearts()) EXPECT_EQ(h->_Pose, Pose::C) << "any pose catches it";
  StepSeconds(0.2);
  EXPECT_FALSE(fruit->gameObject()->activeSelf());
  // The small hearts need time to fly before all of them are counted.
  StepSeconds(2.0);
  EXPECT_EQ(game_->HeartNum(), 8);
}

// Follows the fruit through its three actions: Idle until the game is in Play, Move along the
// course, then Goal, where it leaves the road and heads for the top floor.
TEST_F(GoalFixture, UncaughtFruitRunsAheadThenFliesOnToTheTopFloor) {
  ASSERT_NE(Spawn("Assets/Stages/TestGoal.prefab"), nullptr);
  Provider* hub = SpawnSkater();
  ASSERT_NE(hub, nullptr);
  Step(2);
  auto* fruit = world().FindObjectOfType<Fruit>();
  ASSERT_NE(fruit, nullptr);
  StepSeconds(1.0);
  EXPECT_EQ(fruit->action(), Fruit::ActionType::Idle) << "it waits for her to start";
  EXPECT_NEAR(fruit->transform()->position().z, 3.0f, 1e-3f);

  game_->SetStatus(GameStatus::Play);  // she starts; the fruit is the faster
  Step(1);
  EXPECT_EQ(fruit->action(), Fruit::ActionType::Move);
  // Waits up to ten seconds for the fruit to reach the goal; the assertion after the loop catches
  // a timeout.
  for (int i = 0; i < 600 && fruit->action() != Fruit::ActionType::Goal; ++i) Step(1);
  ASSERT_EQ(fruit->action(), Fruit::ActionType::Goal);
  EXPECT_FALSE(fruit->caught());

  const Vector3 top = GameObject::FindWithTag(Frostline::App::Tag::Game::GoalTopFloor)->transform()->position();
  // Taken on the frame the Goal action is first seen, so the next half second measures only the
  // last flight: 2 * 9 * 0.5 = 9 units, give or take 0.2.
  const Vector3 from = fruit->transform()->position();
  StepSeconds(0.5);
  const Vector3 moved = fruit->transform()->position() - from;
  EXPECT_NEAR(glm::length(moved), 2.0f * 9.0f * 0.5f, 0.2f) << "at twice its speed";
  // The target is one unit above the top floor's position, so the direction is measured to that
  // raised point.
  EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(top + Vec3::up - from)), 0.999f);
  auto* collider = fruit->GetComponent<Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->enabled()) << "no longer to be caught";
}

TEST_F(GoalFixture, NoFruitInBonusMode) {
  // The mode must be set before the fruit is spawned. The fruit then hides itself and adds nothing
  // to HeartMax.
  Frostline::Instance::SetGameMode(GameMode::Bonus);
  GameObject* fruitObject = Spawn("Assets/Prefabs/Game/Fruit.prefab");
  ASSERT_NE(fruitObject, nullptr);
  Step(2);
  EXPECT_FALSE(fruitObject->activeSelf());
  EXPECT_EQ(game_->HeartMax, 0);
}

// The fruit keeps to the true route whatever pose the skater holds (she holds C, so she herself
// would leave either fork): a fork kept by one pose is a detour it never takes; a fork kept by two
// poses is the true route, and it goes that way.
class FruitForkTest : public GoalFixture, public ::testing::WithParamInterface<const char*> {};

// The values are pieces of JSON pasted into the stage text: the first is a quoted pose name, the
// second a bare number that combines two poses.
INSTANTIATE_TEST_SUITE_P(Forks, FruitForkTest, ::testing::Values("\"A\"", "3"));

TEST_P(FruitForkTest, FruitTakesTheTrueRoute) {
  // Held as a std::string so that the comparison with "3" at the end compares text and not
  // pointers.
  const std::string pose = GetParam();
  const std::string json = R"({"Name": "Stage", "Children": [
      {"Prefab": "Assets/Stages/TestFork.prefab", "Name": "Fork", "Overrides": [
        {"Path": "Course", "Type": "Frostline.App.Game.Actor.Lanesmith", "Fields": {"_Branches": [
          {"Creator": {"Ref": "Stage/Fork/Course/Side"}, "StartBranchIndex": 2, "EndBranchIndex": 5,
           "Pose": )" + pose + R"(}]}}]},
      {"Prefab": "Assets/Prefabs/Game/Fruit.prefab", "Name": "Fruit"}]})";
  ContentStore& store = AssetSystem::Get().store();
  // The error count is taken before parsing, so errors already in the shared store do not fail
  // this test, while a new one from the inline stage does.
  const size_t errors = store.errors().count();
  auto tpl = Prefab::Parse(Json::parse(json), "inline.prefab", store, store.errors());
  ASSERT_TRUE(tpl);
  ASSERT_EQ(store.errors().count(), errors);
  GameObject* stage = Instantiate(*tpl);
  Provider* hub = SpawnSkater();
  hub->GetData<DataActor>()->Pose = static_cast<int>(Pose::C);
  Step(2);
  auto* fruit = stage->GetComponentInChildren<Fruit>();
  ASSERT_NE(fruit, nullptr);
  game_->SetStatus(GameStatus::Play);
  bool onBranch = false;
  // The flag is latched over the whole run because the fruit has left the branch again by the time
  // it reaches the goal. The limit is 900 frames, or 15 seconds.
  for (int i = 0; i < 900 && fruit->action() != Fruit::ActionType::Goal; ++i) {
    Step(1);
    onBranch = onBranch || fruit->road().IsOnBranch;
  }
  EXPECT_EQ(fruit->action(), Fruit::ActionType::Goal);
  EXPECT_EQ(onBranch, pose == "3");
}

// --- A whole run -------------------------------------------------------------------------------

TEST_F(GoalFixture, TemplateSkaterRunsTheTestCourseIntoTheGoalAndCompletes) {
  // Nothing is hit by hand here: the skater collects hearts and coins and reaches the goal by
  // running the course.
  GameObject* stage = Spawn("Assets/Stages/TestGoal.prefab");
  Provider* hub = SpawnSkater();
  ASSERT_TRUE(stage && hub);
  Step(2);
  auto* goal = stage->GetComponentInChildren<Goal>();
  auto* fruit = stage->GetComponentInChildren<Fruit>();
  ASSERT_TRUE(goal && fruit);
  EXPECT_EQ(game_->HeartMax, 23);
  game_->SetStatus(GameStatus::Play);

  int moneyBase = -1;
  // Captures the coins at the moment of the goal jump, before the plate's rate is applied.
  // Starting from -1 lets the later check tell a missed jump from a real amount.
  hub->OnActionObservable()
      .Where([](Action a) { return a == Action::GoalJump; })
      .Subscribe([&] { moneyBase = game_->_MoneyBase; })
      .AddTo(*hub);
  StepUntilComplete(30.0);
  ASSERT_TRUE(game_->IsStatus(GameStatus::Complete));
  EXPECT_TRUE(goal->triggered());
  EXPECT_EQ(hub->Action(), Action::Finish);
  // 15 of 23 hearts: needs 1, 2, 6, 10, 13 in all climb five steps; the sixth needs 17.
  EXPECT_EQ(game_->GoalStepNum, 5);
  EXPECT_FALSE(game_->IsGold);
  ASSERT_GT(moneyBase, 0) << "the coins were collected on the way";
  // The fifth plate pays 1.5, rounded up: a base of 11 coins would give 16.5 and so 17.
  EXPECT_EQ(game_->Money(), static_cast<int>(std::ceil(static_cast<float>(moneyBase) * 1.5f)));
  EXPECT_EQ(fruit->action(), Fruit::ActionType::Goal) << "it outran her";
}

}  // namespace
