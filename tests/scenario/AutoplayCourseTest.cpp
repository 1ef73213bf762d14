// The autoplay bot on a real stage scene with the shipped skater and a test course of hearts and a
// fork: it plays only through the pointer (dragging the pose slider), the perfect bot takes every
// heart it can reach and the way at the fork that pays more, the idle bot never moves the slider.
#include <gtest/gtest.h>

#include <set>

#include "app/Autoplay.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/core/GameController.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::Autoplay;
using Frostline::AutoplayMode;
using Frostline::CoursePlan;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Game::Actor::Lanesmith;
using Frostline::App::Game::Actor::Mover;
using Frostline::App::Manager::GameController;

class AutoplayCourseTest : public GameFixture {
 protected:
  void SetUp() override {
    Lanesmith::Loader = [](const std::string& key, Engine::GameObject& owner) {
      return Engine::Assets::Load<Engine::Prefab>(key, &owner);
    };
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    // The scene's own stage and skater make way for the test course before anything starts.
    auto* stage = Engine::FindObjectOfType<Frostline::App::Scene::Stage>();
    ASSERT_NE(stage, nullptr);
    if (Engine::GameObject* built = stage->StageObject()) Engine::Object::DestroyImmediate(built);
    while (Engine::GameObject* skater = Engine::GameObject::FindWithTag("Player")) {
      Engine::Object::DestroyImmediate(skater);
    }
    Step(1);
  }
  // Puts a test course and the skater into the stage scene.
  void Spawn(const char* course) {
    for (const char* key : {course, "Assets/Prefabs/Game/Skater.prefab"}) {
      auto tpl = Engine::Assets::Load<Engine::Prefab>(key, nullptr);
      ASSERT_TRUE(tpl) << key;
      ASSERT_NE(Engine::Instantiate(*tpl), nullptr) << key;
    }
    Step(2);
    Engine::GameObject* skater = Engine::GameObject::FindWithTag("Player");
    ASSERT_NE(skater, nullptr);
    mover_ = skater->GetComponent<Mover>();
    ASSERT_NE(mover_, nullptr);
  }
  void TearDown() override {
    Lanesmith::Loader = nullptr;
    GameController::GameMode = GameMode::Undefined;
  }

  // Lets the bot play until the skater reaches the end of the course; records what it did.
  void Play(Autoplay& bot) {
    for (int i = 0; i < 60 * 40 && !mover_->road().IsEndPoint; ++i) {
      bot.BeforeFrame();
      Step(1);
      const GameController* game = Frostline::Instance::game();
      poses_.insert(Autoplay::PoseOfSlider(game->Slider()));
      if (mover_->road().IsOnBranch) onBranch_ = true;
    }
  }

  Mover* mover_ = nullptr;
  std::set<int> poses_;
  bool onBranch_ = false;
};

TEST_F(AutoplayCourseTest, PerfectBotTakesEveryReachableHeartAndThePayingWay) {
  Spawn("Assets/Stages/AutoplayCourse.prefab");
  Autoplay bot(AutoplayMode::Perfect, world());
  Play(bot);
  ASSERT_TRUE(mover_->road().IsEndPoint) << "the skater reaches the end of the course";
  GameController* game = Frostline::Instance::game();
  EXPECT_TRUE(game->IsStatus(GameStatus::Play));
  EXPECT_TRUE(onBranch_) << "the branch pays 10 hearts, the main way 5";
  EXPECT_EQ(game->HeartMax, 40);
  EXPECT_EQ(game->HeartNum(), 35) << "all but the main-way heart the fork leaves behind";
  EXPECT_EQ(poses_, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(bot.fallbacks(), 0) << "play started with a tap on the title screen";
}

TEST_F(AutoplayCourseTest, IdleBotNeverMovesTheSlider) {
  Spawn("Assets/Stages/AutoplayCourse.prefab");
  Autoplay bot(AutoplayMode::Idle, world());
  Play(bot);
  ASSERT_TRUE(mover_->road().IsEndPoint);
  EXPECT_EQ(poses_, std::set<int>{1});
  EXPECT_FLOAT_EQ(Frostline::Instance::game()->Slider(), 0.5f);
  // Pose B leaves the main way at the fork of pose A and takes the two pose-B hearts.
  EXPECT_TRUE(onBranch_);
  EXPECT_EQ(Frostline::Instance::game()->HeartNum(), 10);
}

// Level objects list themselves across worlds; a plan reads those of its own world only.
TEST_F(AutoplayCourseTest, ThePlanReadsOnlyItsWorldsObjects) {
  Spawn("Assets/Stages/AutoplayCourse.prefab");
  CoursePlan plan;
  {
    Engine::World other;
    plan.Build(other, *mover_, 1.0f);
    EXPECT_LE(plan.windows().size(), plan.takeBranch().size()) << "at most the skater's forks";
  }
  plan.Build(world(), *mover_, 1.0f);
  EXPECT_GT(plan.windows().size(), plan.takeBranch().size() + 5) << "the course's hearts ask for poses";
}

// A single gate, a combo pair and a row of ten, each in another pose than the one before.
TEST_F(AutoplayCourseTest, PerfectBotPassesEveryGateInItsPose) {
  Spawn("Assets/Stages/TestGates.prefab");
  Autoplay bot(AutoplayMode::Perfect, world());
  Play(bot);
  ASSERT_TRUE(mover_->road().IsEndPoint);
  GameController* game = Frostline::Instance::game();
  EXPECT_GT(game->HeartMax, 0);
  EXPECT_EQ(game->HeartNum(), game->HeartMax);
  EXPECT_EQ(poses_, (std::set<int>{0, 1, 2}));
}

// The choice among poses that pass: keep the held one, else one that also passes what follows,
// else the nearest on the bar.
TEST(AutoplayChoice, PicksThePoseToHold) {
  struct Case {
    int held;
    CoursePlan::PoseSet now, next;
    int want;
  };
  for (const Case& c : {Case{1, 0, 0, 1}, Case{1, 2, 0, 1}, Case{0, 4, 0, 2}, Case{1, 6, 0, 1}, Case{0, 6, 4, 2},
                        Case{0, 6, 0, 1}, Case{2, 3, 1, 0}, Case{2, 3, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << "held " << c.held << " now " << c.now << " next " << c.next);
    EXPECT_EQ(Autoplay::Choose(c.held, CoursePlan::Want{c.now, c.next}), c.want);
  }
  EXPECT_EQ(Autoplay::PoseOfSlider(0.25f), 0);
  EXPECT_EQ(Autoplay::PoseOfSlider(0.26f), 1);
  EXPECT_EQ(Autoplay::PoseOfSlider(0.76f), 2);
}

}  // namespace
}  // namespace FrostlineTest
