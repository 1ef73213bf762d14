// The shipped stages on the shipped stage scene: every stage builds with a course the skater finds,
// a perfect run collects enough hearts for every goal step, a careless one does not, and the scene
// itself holds one main camera (the skater's) and shows the fork signs.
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
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataStage.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/BranchArrow.h"
#include "game/level/gimmick/ItemGenerator.h"
#include "game/level/gimmick/Road.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Pose;
using Frostline::App::Game::Actor::DataActor;
using Frostline::App::Game::Actor::Lanesmith;
using Frostline::App::Game::Actor::Mover;
using Frostline::App::Game::Gimmick::ItemGenerator;
using Frostline::App::Manager::GameController;
namespace Instance = Frostline::Instance;

// What a perfect player holds: the pose of the next heart or fork ahead. Hearts lie only on the
// route that pays, and a fork's paying route is the one its pose (one pose) keeps or the branch
// its third pose takes (two poses).
class PoseTable {
 public:
  void Read(const Lanesmith& course) {
    marks_.clear();
    for (ItemGenerator* g : Engine::FindObjectsOfType<ItemGenerator>()) {
      if (g->_Type != ItemGenerator::Type::Good && g->_Type != ItemGenerator::Type::Fever) continue;
      for (const auto& h : g->_Hearts) marks_.push_back({h.Dist, g->_Pose});
    }
    for (const auto& b : course.Branches()) marks_.push_back({b.DistStart, RichPose(b.Pose)});
    std::sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) { return a.dist < b.dist; });
  }
  static Pose RichPose(Lanesmith::Pose set) {
    const int bits = static_cast<int>(set);
    const int count = (bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1);
    for (int p = 0; p < 3; ++p) {
      const bool in = (bits & (1 << p)) != 0;
      if (count == 1 ? in : !in) return static_cast<Pose>(p);
    }
    return Pose::A;
  }
  // The pose for a skater at distance d: the first mark not yet behind her.
  Pose At(float d) const {
    for (const Mark& m : marks_) {
      if (m.dist >= d - 0.6f) return m.pose;
    }
    return marks_.empty() ? Pose::A : marks_.back().pose;
  }
  static float SliderOf(Pose p) { return 0.5f * static_cast<float>(static_cast<int>(p)); }

 private:
  struct Mark {
    float dist;
    Pose pose;
  };
  std::vector<Mark> marks_;
};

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
    bool reachedEnd = false;
    int hearts = 0;
    int heartMax = 0;
    bool tookBadHeart = false;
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
    auto* data = skater->GetComponent<Frostline::App::Game::Actor::Provider>()->GetData<DataActor>();
    EXPECT_NE(mover->course(), nullptr);
    if (!mover->course()) return run;
    PoseTable table;
    table.Read(*mover->course());
    game.SetStatus(GameStatus::Play);
    int best = 0;
    game.OnEventObservable()
        .Where([](Frostline::App::GameEvent e) { return e == Frostline::App::GameEvent::HeartDamage; })
        .Subscribe([&run] { run.tookBadHeart = true; })
        .AddTo(*mover);
    for (int i = 0; i < 60 * 180 && !mover->road().IsEndPoint; ++i) {
      if (perfect) game.SetSlider(PoseTable::SliderOf(table.At(data->RoadDistance.Value())));
      Step(1);
      best = std::max(best, game.HeartNum());
    }
    Step(60);  // the last small hearts land
    run.reachedEnd = mover->road().IsEndPoint;
    run.hearts = game.HeartNum();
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

// Perfect play collects enough hearts for gold on every stage; holding one pose does not.
TEST_F(StageContentTest, PerfectPlayReachesGoldAndCarelessPlayDoesNot) {
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  for (const auto& entry : stages->Order) {
    for (bool perfect : {true, false}) {
      SCOPED_TRACE(entry.Name + (perfect ? " perfect" : " careless"));
      LoadStage(entry.StageNo);
      const Run run = Play(perfect);
      EXPECT_TRUE(run.reachedEnd);
      EXPECT_GT(run.heartMax, 0);
      if (perfect) {
        EXPECT_GE(run.hearts, GoldNeed(run.heartMax)) << run.hearts << " of " << run.heartMax;
        EXPECT_FALSE(run.tookBadHeart);
      } else {
        EXPECT_LT(run.hearts, GoldNeed(run.heartMax)) << run.hearts << " of " << run.heartMax;
      }
    }
  }
}

}  // namespace
}  // namespace FrostlineTest
