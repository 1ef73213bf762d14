// The shipped stages on the shipped stage scene: every stage builds with roads, fork signs, gates
// and its goal; a perfect run climbs every goal step (gold), a careless one does not; the scene holds
// one main camera (the skater's) and builds the stage before she looks for her course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/UISystem.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/IdentificationManager.h"
#include "game/core/SaveManager.h"
#include "game/core/effect/EffectManager.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataStage.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/MoneyMover.h"
#include "game/level/gimmick/UITarget.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/Banana.h"
#include "game/level/gimmick/BranchArrow.h"
#include "game/level/gimmick/Goal.h"
#include "game/level/gimmick/ItemGenerator.h"
#include "game/level/gimmick/Road.h"
#include "game/level/gimmick/Silhouette.h"
#include "game/level/gimmick/SnowMan.h"
#include "support/GameFixture.h"
#include "support/PerfectPoses.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Pose;
using Frostline::App::Game::Actor::DataActor;
using Frostline::App::Game::Actor::Lanesmith;
using Frostline::App::Game::Actor::Mover;
using Frostline::App::Game::Gimmick::ItemGenerator;
using Frostline::App::Game::Gimmick::MoneyMover;
using Frostline::App::Game::Gimmick::UITarget;
using Frostline::App::Manager::GameController;
namespace Instance = Frostline::Instance;

class StageContentTest : public GameFixture {
 protected:
  ~StageContentTest() override {
    GameController::GameMode = GameMode::Undefined;
    Engine::Log::SetEnabled(true);
  }

  // Loads the stage scene set up to play ordinary stage `stageNo`.
  void LoadStage(int stageNo) {
    auto* save = Instance::save();
    auto& d = save->Game();
    d.PlayingMode = GameMode::Default;
    d.PlayingStageNo = stageNo;
    d.StageDisplayNo = 1;
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
  }

  struct Run {
    bool complete = false;
    bool gold = false;
    int steps = 0;
    int hearts = 0;  // held when the goal jump began
    int heartMax = 0;
    bool tookBadHeart = false;
    bool gameOver = false;
    int falls = 0;              // knock-backs and falls
    int jumps = 0, jumped = 0;  // pose jumps on the stage, and those cleared
  };

  // Plays the loaded stage to the course end; `perfect` holds the poses ahead, else the slider
  // stays where it is.
  Run Play(bool perfect) {
    Run run;
    GameController& game = *Instance::game();
    Engine::GameObject* skater = Engine::GameObject::FindWithTag("Player");
    EXPECT_NE(skater, nullptr);
    if (!skater) return run;
    auto* mover = skater->GetComponent<Mover>();
    EXPECT_NE(mover->course(), nullptr);
    if (!mover->course()) return run;
    auto tuning = Engine::Assets::Load<Frostline::Data::DataGame>("DataGame", nullptr);
    PerfectPoses table;
    table.Read(*mover->course(), *tuning);
    game.SetStatus(GameStatus::Play);
    game.OnEventObservable()
        .Where([](Frostline::App::GameEvent e) { return e == Frostline::App::GameEvent::HeartDamage; })
        .Subscribe([&run] { run.tookBadHeart = true; })
        .AddTo(*mover);
    auto* hub = skater->GetComponent<Frostline::App::Game::Actor::Provider>();
    hub->OnActionObservable()
        .Where([](Frostline::App::Game::Actor::Action a) {
          return a == Frostline::App::Game::Actor::Action::GoalJump;
        })
        .Subscribe([&run, &game] { run.hearts = game.HeartNum(); })
        .AddTo(*mover);
    hub->OnActionObservable()
        .Where([](Frostline::App::Game::Actor::Action a) {
          return a == Frostline::App::Game::Actor::Action::Damage ||
                 a == Frostline::App::Game::Actor::Action::Damage2;
        })
        .Subscribe([&run] { ++run.falls; })
        .AddTo(*mover);
    // Three minutes of play at most: a stage that never ends fails here.
    for (int i = 0; i < 60 * 180 && game.Status() == GameStatus::Play; ++i) {
      if (perfect) game.SetSlider(table.SliderAt(mover->road().Dist()));
      Step(1);
    }
    run.complete = game.Status() == GameStatus::Complete;
    run.gameOver = game.Status() == GameStatus::GameOver;
    namespace G = Frostline::App::Game::Gimmick;
    for (G::Banana* b : Engine::FindObjectsOfType<G::Banana>(true)) {
      ++run.jumps;
      run.jumped += !b->active() && b->success() ? 1 : 0;
    }
    for (G::SnowMan* m : Engine::FindObjectsOfType<G::SnowMan>(true)) {
      ++run.jumps;
      run.jumped += !m->active() && m->success() ? 1 : 0;
    }
    run.gold = game.IsGold;
    run.steps = game.GoalStepNum;
    run.heartMax = game.HeartMax;
    return run;
  }

  // Hearts held needed to pay every goal step: the last cumulative threshold.
  static int GoldNeed(int heartMax) {
    auto game = Engine::Assets::Load<Frostline::Data::DataGame>("DataGame", nullptr);
    const auto& rates = game->Player.GoalHeartRates;
    return static_cast<int>(std::floor(static_cast<double>(heartMax) * rates.back() / 100.0));
  }
};

TEST_F(StageContentTest, EveryStageBuildsACourseWithRoadsAndForks) {
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  ASSERT_GE(stages->Order.size(), 12u);
  int errors = 0;
  Engine::Log::SetSink([&errors](Engine::LogLevel level, std::string_view) {
    if (level == Engine::LogLevel::Error) ++errors;
  });
  float previousLength = 0.0f;
  for (const auto& entry : stages->Order) {
    SCOPED_TRACE(entry.Name);
    auto tpl = stages->LoadStage(entry, nullptr);
    ASSERT_TRUE(tpl);
    Engine::GameObject* root = Engine::Instantiate(*tpl);
    ASSERT_NE(root, nullptr);
    Step(2);
    auto* course = root->GetComponentInChildren<Lanesmith>();
    ASSERT_NE(course, nullptr);
    EXPECT_NE(course->GetComponent<Engine::RoadMeshCreator>(), nullptr);
    const float length = course->path().length();
    EXPECT_GE(length, previousLength) << "stages grow longer";
    previousLength = length;
    EXPECT_FALSE(course->Branches().empty());
    for (const auto& b : course->Branches()) {
      ASSERT_TRUE(b.Creator);
      EXPECT_TRUE(b.Creator->IsBranch);
      EXPECT_LT(b.DistStart, b.DistEnd);
    }
    // Every course object draws its road; every fork put up its sign.
    for (auto* road : root->GetComponentsInChildren<Frostline::App::Game::Gimmick::Road>()) {
      auto* filter = road->GetComponent<Engine::MeshFilter>();
      ASSERT_NE(filter, nullptr);
      ASSERT_TRUE(filter->sharedMesh);
      EXPECT_GT(filter->sharedMesh->triangleCount(), 0u);
    }
    EXPECT_EQ(root->GetComponentsInChildren<Frostline::App::Game::Gimmick::BranchArrow>(true).size(),
              course->Branches().size());
    // One goal, on the course's end; gates to pass.
    auto goals = root->GetComponentsInChildren<Frostline::App::Game::Gimmick::Goal>(true);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_LT(glm::length(goals[0]->transform()->position() - course->path().GetPointAtDistance(length)),
              0.5f);
    EXPECT_FALSE(root->GetComponentsInChildren<Frostline::App::Game::Gimmick::Silhouette>(true).empty());
    // Every item lies on the course, before its end.
    for (auto* g : root->GetComponentsInChildren<ItemGenerator>()) {
      EXPECT_EQ(static_cast<int>(g->_Hearts.size()), g->_Num);
      for (const auto& h : g->_Hearts) EXPECT_LT(h.Dist, length);
    }
    Engine::Object::DestroyImmediate(root);
  }
  Engine::Log::SetSink(nullptr);
  EXPECT_EQ(errors, 0);
}

// Ordinary and bonus stages alike: the course draws its road and lies on ground that reaches
// past it on every side, with scenery beside it, so the skater never glides over bare sky.
TEST_F(StageContentTest, EveryStageAndBonusStageStandsOnGroundWithScenery) {
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  std::vector<Frostline::Data::DataStage::OrderData> all = stages->Order;
  all.insert(all.end(), stages->OrderBonus.begin(), stages->OrderBonus.end());
  for (const auto& entry : all) {
    SCOPED_TRACE(entry.Name);
    auto tpl = stages->LoadStage(entry, nullptr);
    ASSERT_TRUE(tpl);
    Engine::GameObject* root = Engine::Instantiate(*tpl);
    ASSERT_NE(root, nullptr);
    Step(2);
    auto* course = root->GetComponentInChildren<Lanesmith>();
    ASSERT_NE(course, nullptr);
    auto* road = course->GetComponentInChildren<Frostline::App::Game::Gimmick::Road>();
    ASSERT_NE(road, nullptr) << "the course draws no road";
    auto* roadMesh = road->GetComponent<Engine::MeshFilter>();
    ASSERT_TRUE(roadMesh && roadMesh->sharedMesh);
    EXPECT_GT(roadMesh->sharedMesh->triangleCount(), 0u);

    // The ground: some mesh outside the course whose top lies just under the road and whose
    // extent holds every point of the course with a margin.
    Engine::Transform* scenery = root->transform()->Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    bool grounded = false;
    for (auto* filter : scenery->gameObject()->GetComponentsInChildren<Engine::MeshFilter>()) {
      if (!filter->sharedMesh) continue;
      const Engine::Bounds& b = filter->sharedMesh->bounds();
      const Engine::Vector3 lo = filter->transform()->TransformPoint(b.min());
      const Engine::Vector3 hi = filter->transform()->TransformPoint(b.max());
      if (hi.y > 0.0f || hi.y < -1.0f) continue;
      bool covers = true;
      const float length = course->path().length();
      for (float d = 0.0f; d <= length && covers; d += 5.0f) {
        const Engine::Vector3 p = course->path().GetPointAtDistance(d);
        covers = p.x > std::min(lo.x, hi.x) + 4.0f && p.x < std::max(lo.x, hi.x) - 4.0f &&
                 p.z > std::min(lo.z, hi.z) + 4.0f && p.z < std::max(lo.z, hi.z) - 4.0f;
      }
      grounded = grounded || covers;
    }
    EXPECT_TRUE(grounded) << "no ground under the whole course";
    EXPECT_GE(scenery->gameObject()->GetComponentsInChildren<Engine::MeshFilter>().size(), 10u)
        << "bare ground, no scenery";
    Engine::Object::DestroyImmediate(root);
  }
}

TEST_F(StageContentTest, TheStageSceneHasOneMainCameraOnTheSkater) {
  LoadStage(1);
  std::vector<Engine::GameObject*> mains;
  for (Engine::Camera* cam : Engine::FindObjectsOfType<Engine::Camera>()) {
    if (cam->gameObject()->CompareTag("MainCamera")) mains.push_back(cam->gameObject());
  }
  ASSERT_EQ(mains.size(), 1u);
  Engine::GameObject* skater = Engine::GameObject::FindWithTag("Player");
  ASSERT_NE(skater, nullptr);
  EXPECT_TRUE(mains[0]->transform()->IsChildOf(skater->transform()));
  auto* stage = Engine::FindObjectOfType<Frostline::App::Scene::Stage>();
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->StageObject(), nullptr);
  EXPECT_EQ(stage->StageObject()->name(), "Stage01");
  // She stands at the start of the stage's course, not somewhere else.
  auto* mover = skater->GetComponent<Mover>();
  ASSERT_NE(mover->course(), nullptr);
  EXPECT_TRUE(mover->course()->transform()->IsChildOf(stage->StageObject()->transform()));
}

// The stage scene's id source counts from 1 in every run, the next run's reload included.
TEST_F(StageContentTest, TheStageSceneHandsOutIdsFromOneInEveryRun) {
  for (int run = 0; run < 2; ++run) {
    LoadStage(1);
    auto* ids = Engine::FindObjectOfType<Frostline::App::Manager::IdentificationManager>();
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->GetID(), 1);
    EXPECT_EQ(ids->GetID(), 2);
  }
}

// Collected coins and hearts fly into their counters: the aim, fixed before the main camera, is
// where that camera sees the counter: for coins as set up before the level's first frame is drawn,
// for hearts wherever she is on the course.
TEST_F(StageContentTest, CoinsAndHeartsFlyToTheirCountersOnTheScreen) {
  Engine::UISystem::Install(world());  // as the program has it
  LoadStage(1);
  Engine::Camera* main = Engine::Camera::main();
  ASSERT_NE(main, nullptr);
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  // Both counters sit at the top left of the screen.
  const auto onCounter = [&](const Engine::Vector3& localAim, const char* what) {
    const Engine::Vector3 seen =
        main->WorldToScreenPoint(main->transform()->position() + main->transform()->rotation() * localAim);
    EXPECT_GT(seen.z, 0.0f) << what;
    EXPECT_GT(seen.x, 0.0f) << what;
    EXPECT_LT(seen.x, w * 0.5f) << what;
    EXPECT_GT(seen.y, h * 0.75f) << what;
    EXPECT_LT(seen.y, h) << what;
  };
  ASSERT_TRUE(MoneyMover::_Offset.has_value());
  onCounter(*MoneyMover::_Offset, "coins");

  Engine::GameObject* hearts = Engine::GameObject::FindWithTag(Frostline::App::Tag::UI::Heart);
  ASSERT_NE(hearts, nullptr);
  Engine::GameObject* skater = Engine::GameObject::FindWithTag("Player");
  ASSERT_NE(skater, nullptr);
  for (float along : {0.0f, 150.0f}) {
    skater->transform()->SetPosition(Engine::Vector3(20.0f, 0.0f, along));
    skater->transform()->SetRotation(Engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    Engine::Vector3 dir;
    ASSERT_TRUE(UITarget::DirectionFrom(*hearts, *main, dir));
    onCounter(dir * 10.0f, along > 0.0f ? "hearts far along" : "hearts at the start");
  }
}

// The effect bursts are drawn by the camera under hers, over her picture: it has her camera's lens
// (also after the window changes shape), clears only depth, sees only the effects layer, and her
// camera does not see that layer.
TEST_F(StageContentTest, TheBurstsAreDrawnOverThePictureWithTheMainCamerasLens) {
  LoadStage(1);
  Engine::Camera* main = Engine::Camera::main();
  ASSERT_NE(main, nullptr);
  Engine::Transform* child = main->transform()->Find("EffectCamera");
  ASSERT_NE(child, nullptr);
  auto* effects = child->gameObject()->GetComponent<Engine::Camera>();
  ASSERT_NE(effects, nullptr);
  const int fx = Engine::LayerMask::NameToLayer("TransparentFX");
  EXPECT_EQ(effects->cullingMask, 1u << fx);
  EXPECT_EQ(main->cullingMask & (1u << fx), 0u);
  EXPECT_EQ(effects->clearFlags, Engine::CameraClearFlags::Depth);
  EXPECT_GT(effects->depth, main->depth);
  const auto sameLens = [&] {
    EXPECT_FLOAT_EQ(effects->fieldOfView, main->fieldOfView);
    EXPECT_FLOAT_EQ(effects->nearClipPlane, main->nearClipPlane);
    EXPECT_FLOAT_EQ(effects->farClipPlane, main->farClipPlane);
  };
  sameLens();
  const float fov = main->fieldOfView;
  const int w = Engine::Screen::width(), h = Engine::Screen::height();
  Engine::Screen::SetSize(w, h * 4 / 3);  // a taller window widens her view
  Step(2);
  EXPECT_GT(main->fieldOfView, fov);
  sameLens();
  Engine::Screen::SetSize(w, h);

  for (auto type : {Frostline::App::Manager::EffectType::PoseSuccess, Frostline::App::Manager::EffectType::Money}) {
    Engine::GameObject* burst = Instance::eft()->Activate(type, Engine::Vector3(0, 1, 0));
    ASSERT_NE(burst, nullptr);
    for (Engine::Transform* t : burst->GetComponentsInChildren<Engine::Transform>(true))
      EXPECT_EQ(t->gameObject()->layer(), fx) << t->gameObject()->name();
  }
}

// Perfect play climbs every goal step on every stage without a fall. The stages are dealt into
// interleaved shares, each its own test, so that the suite plays them side by side.
constexpr int kPerfectShares = 4;

class StagePerfectPlayTest : public StageContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(StagePerfectPlayTest, ReachesGoldWithoutAFall) {
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  for (size_t i = static_cast<size_t>(GetParam()); i < stages->Order.size(); i += kPerfectShares) {
    const auto& entry = stages->Order[i];
    SCOPED_TRACE(entry.Name + " perfect");
    LoadStage(entry.StageNo);
    const Run run = Play(true);
    EXPECT_GT(run.heartMax, 0);
    EXPECT_TRUE(run.complete);
    EXPECT_TRUE(run.gold) << run.hearts << " of " << run.heartMax << ", " << run.steps << " steps";
    EXPECT_GE(run.hearts, GoldNeed(run.heartMax));
    EXPECT_FALSE(run.tookBadHeart);
    EXPECT_EQ(run.falls, 0) << "every jump made, every hazard avoided";
    EXPECT_EQ(run.jumped, run.jumps);
    if (entry.StageNo >= 2) {
      EXPECT_GT(run.jumps, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, StagePerfectPlayTest, ::testing::Range(0, kPerfectShares));

// Holding one pose never reaches gold, and from the fourth stage on it loses at least half of the
// stages outright.
TEST_F(StageContentTest, CarelessPlayMissesGoldAndLosesHalfTheLaterStages) {
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  int later = 0, lost = 0;
  for (const auto& entry : stages->Order) {
    SCOPED_TRACE(entry.Name + " careless");
    LoadStage(entry.StageNo);
    const Run run = Play(false);
    EXPECT_GT(run.heartMax, 0);
    EXPECT_TRUE(run.complete || run.gameOver) << "a stage ends one way or the other";
    EXPECT_FALSE(run.gold) << run.hearts << " of " << run.heartMax << ", " << run.steps << " steps";
    EXPECT_LT(run.hearts, GoldNeed(run.heartMax));
    if (entry.StageNo >= 4) {
      ++later;
      lost += run.gameOver ? 1 : 0;
    }
  }
  EXPECT_GE(2 * lost, later) << lost << " of " << later << " stages from the fourth on lost by careless play";
}

}  // namespace
}  // namespace FrostlineTest
