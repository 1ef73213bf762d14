// The moving props the stage generator lays: every stage carries its marker, a checkpoint that a
// contact starts, and its watchers and balloon stands stand clear of every route the skater can take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/PathCreator.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/AnimatorDelayStart.h"
#include "game/level/gimmick/AnimatorRandomStart.h"
#include "game/level/gimmick/CompleteDisabler.h"
#include "game/level/gimmick/GimmickActivator.h"
#include "game/level/gimmick/StageSetter.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using namespace Frostline::App::Game::Gimmick;

// Checks the stage prefabs at rest and the stage scene running. The first test lays out stages 1
// to 12 under an inactive holder and measures the flat distance from the moving props to every
// path in the stage, without a single step. The second writes a mode to the save, loads the scene
// and looks at which of its two suns is switched on. The fixture resets the static game mode
// afterwards, since it would otherwise carry over to the next test.
class StagePropsTest : public FrostlineTest::GameFixture {
 protected:
  ~StagePropsTest() override { Frostline::App::Manager::GameController::GameMode = Frostline::App::GameMode::Undefined; }
};

TEST_F(StagePropsTest, PropsStandClearOfEveryRouteAndTheCheckpointWaitsForTheSkater) {
  constexpr float kClear = 1.5f + 1.0f;  // half the road and a metre
  for (int no = 1; no <= 12; ++no) {
    // Two digits with a leading zero: 1 gives Stage01 and 12 gives Stage12.
    const std::string key = Format("Stage{0:D2}", no);
    SCOPED_TRACE(key);
    auto prefab = Assets::Load<Prefab>(key, nullptr);
    ASSERT_NE(prefab, nullptr);
    // The holder has to be inactive before the stage is put under it, or the stage's components
    // would wake as it is built. It also means the child searches below must pass true, since
    // nothing in this stage is active in the hierarchy.
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);  // laid out only: nothing starts
    GameObject* stage = Instantiate(*prefab, holder->transform(), false);
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->GetComponent<StageSetter>(), nullptr);
    EXPECT_FALSE(stage->GetComponentsInChildren<GimmickActivator>(true).empty()) << "a checkpoint";

    const auto routes = stage->GetComponentsInChildren<PathCreator>(true);
    ASSERT_FALSE(routes.empty());
    // Gathered by component, not by object, so a prop carrying two of these kinds is entered twice
    // and counts twice towards the minimum of 4.
    std::vector<Transform*> props;
    for (auto* c : stage->GetComponentsInChildren<AnimatorRandomStart>(true)) props.push_back(c->transform());
    for (auto* c : stage->GetComponentsInChildren<AnimatorDelayStart>(true)) props.push_back(c->transform());
    for (auto* c : stage->GetComponentsInChildren<CompleteDisabler>(true)) props.push_back(c->transform());
    EXPECT_GE(props.size(), 4u) << "snowmen, penguins and a balloon stand or two";
    for (Transform* t : props) {
      const Vector3 p = t->position();
      for (PathCreator* route : routes) {
        // The nearest point is found in space and then height is dropped, so a prop high above the
        // road gains no clearance from it. An offset of 1.5 in x and 2.0 in z gives exactly 2.5,
        // which still passes.
        const Vector3 q = route->path().GetClosestPointOnPath(p);
        EXPECT_GE(glm::length(Vector3(p.x - q.x, 0.0f, p.z - q.z)), kClear)
            << t->gameObject()->name() << " at " << p.x << ", " << p.z << " by " << route->gameObject()->name();
      }
    }
    // Takes the stage with it, so the next number starts without this one's leftovers.
    Object::DestroyImmediate(holder);
  }
}

TEST_F(StagePropsTest, TheStageSceneLightsBonusStagesWithTheWarmerSun) {
  using Frostline::App::GameMode;
  // Running both modes catches a sun that is simply left on or off: it would pass in one mode and
  // fail in the other.
  for (GameMode mode : {GameMode::Default, GameMode::Bonus}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto* save = Frostline::Instance::save();
    save->Game().PlayingMode = mode;
    // The bonus pass uses 101 both here and as BonusStageNo; the ordinary pass plays stage 1. All
    // of it is written before the load, because the scene comes up from the save.
    save->Game().PlayingStageNo = mode == GameMode::Bonus ? 101 : 1;
    save->Game().BonusStageNo = 101;
    ASSERT_TRUE(save->Save());
    Scenes::Loader().LoadSceneNow("Stage", LoadSceneMode::Single);
    Step(3);
    GameObject* root = GameObject::Find("Stage");
    ASSERT_NE(root, nullptr);
    // Looked up through the root's transform: one of the two is expected to be inactive and still
    // has to be found.
    Transform* sunT = root->transform()->Find("Sun");
    Transform* bonusT = root->transform()->Find("SunBonus");
    ASSERT_NE(sunT, nullptr);
    ASSERT_NE(bonusT, nullptr);
    GameObject* sun = sunT->gameObject();
    GameObject* bonusSun = bonusT->gameObject();
    EXPECT_EQ(sun->activeSelf(), mode == GameMode::Default);
    EXPECT_EQ(bonusSun->activeSelf(), mode == GameMode::Bonus);
  }
}

}  // namespace
