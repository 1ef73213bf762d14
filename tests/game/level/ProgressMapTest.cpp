// The progress map on its shipped prefab and animator: the group's numbers, the branch played, the
// end stream found through its interface, and the carry-over after a group's last level.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/TextData.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/IObservableEx.h"
#include "game/foundation/Instance.h"
#include "game/level/presenter/ProgressMap.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Engine::GameObject;
using Frostline::App::GameMode;
using Frostline::App::Presenter::ProgressMap;
using EndSource = Frostline::Utility::IObservableEx<Engine::Unit>;

class ProgressMapTest : public GameFixture {
 protected:
  ProgressMapTest() { Engine::UISystem::Install(world()); }
  ~ProgressMapTest() override {
    Frostline::App::Manager::GameController::GameMode = GameMode::Undefined;
    Frostline::Utility::TextData::ResetForRun();
  }

  // The map prefab under `parent` (a fresh canvas when none), for displayed level `level`.
  ProgressMap* Map(int level, Engine::Transform* parent = nullptr) {
    Frostline::Instance::game()->StageDisplayNo = level;
    if (!parent) {
      GameObject* canvas = GameObject::CreateWithTransform<Engine::RectTransform>("Canvas");
      canvas->AddComponent<Engine::Canvas>();
      parent = canvas->transform();
    }
    auto prefab = Engine::Assets::Load<Engine::Prefab>("Assets/Prefabs/UI/ProgressMap.prefab", parent);
    EXPECT_NE(prefab, nullptr);
    GameObject* go = Engine::Instantiate(*prefab, parent);
    // The result screen knows the map only by its stream interface.
    source_ = go->GetComponentInChildren<EndSource>();
    EXPECT_NE(source_, nullptr);
    source_->OnStream().Subscribe([this] { ++ends_; }).AddTo(*go->GetComponent<ProgressMap>());
    return go->GetComponent<ProgressMap>();
  }
  static std::string No(ProgressMap* map, size_t i) { return map->_Nos[i]->text; }

  EndSource* source_ = nullptr;
  int ends_ = 0;
};

TEST_F(ProgressMapTest, NumbersTheGroupAndPlaysThePlaceOfTheLevelInIt) {
  struct Case {
    int level;
    const char* nos[3];
    int branch;
  };
  for (Case c : {Case{1, {"1", "2", "3"}, 1}, Case{5, {"4", "5", "6"}, 2}, Case{7, {"7", "8", "9"}, 1},
                 Case{9, {"7", "8", "9"}, 3}}) {
    SCOPED_TRACE(c.level);
    ProgressMap* map = Map(c.level);
    Step(2);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(No(map, i), c.nos[i]);
    EXPECT_EQ(map->branch(), c.branch);
    const Engine::Animator* anim = map->GetComponent<Engine::Animator>();
    EXPECT_EQ(anim->GetInteger("Branch"), c.branch);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Level" + std::to_string(c.branch)));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("End"));
    Engine::Object::DestroyImmediate(map->transform()->parent()->gameObject());
  }
}

TEST_F(ProgressMapTest, TheEndStreamFiresOnceWhenTheAnimationHasEnded) {
  ProgressMap* map = Map(7);
  StepSeconds(1.0);
  EXPECT_EQ(ends_, 0) << "still animating";
  StepSeconds(1.0);
  EXPECT_EQ(ends_, 1);
  StepSeconds(3.0);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(map->ended());
  EXPECT_EQ(map->carrier(), nullptr) << "not the group's last level";
}

// On the group's last level the map moves onto its own canvas, survives the reload of the stage
// scene and is taken away one frame after the new scene is shown. The reload starts from the map's
// end stream inside a frame, as on a result screen followed by a bonus stage, so the scene manager
// that saw the carry-over is torn down with the old scene.
TEST_F(ProgressMapTest, AfterTheGroupsLastLevelTheMapOutlivesTheSceneChange) {
  auto* save = Frostline::Instance::save();
  save->Game().PlayingMode = GameMode::Default;
  save->Game().StageDisplayNo = 9;
  ASSERT_TRUE(save->Save());
  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  Step(3);
  GameObject* gameCanvas = GameObject::Find("GameCanvas");
  ASSERT_NE(gameCanvas, nullptr);
  ProgressMap* map = Map(9, gameCanvas->transform());
  auto* rt = static_cast<Engine::RectTransform*>(map->transform());
  rt->SetAnchoredPosition({12, 34});
  Engine::Ref<ProgressMap> mapRef(map);
  Engine::Ref<Frostline::App::Scene::Stage> stage(Engine::FindObjectOfType<Frostline::App::Scene::Stage>());
  ASSERT_NE(stage.Get(), nullptr);
  source_->OnStream()
      .Subscribe([stage] {
        if (auto* s = stage.Get()) s->OnReload();
      })
      .AddTo(*map);

  for (int i = 0; i < 240 && ends_ == 0; ++i) Step(1);
  ASSERT_EQ(ends_, 1);
  Engine::Ref<GameObject> carrier(map->carrier());
  ASSERT_NE(carrier.Get(), nullptr);
  EXPECT_EQ(map->transform()->parent(), carrier->transform());
  EXPECT_EQ(rt->anchoredPosition, Engine::Vector2(12, 34));
  EXPECT_EQ(map->transform()->localScale(), Engine::Vector3(1.0f));

  for (int i = 0; i < 30 && stage.Get(); ++i) Step(1);
  ASSERT_EQ(stage.Get(), nullptr) << "the stage scene was loaded again";
  EXPECT_NE(mapRef.Get(), nullptr) << "the map stays on screen across the change";
  StepSeconds(1.5);
  EXPECT_EQ(carrier.Get(), nullptr) << "the next scene has been shown";
  EXPECT_EQ(mapRef.Get(), nullptr);
  EXPECT_EQ(ends_, 1);
}

}  // namespace
}  // namespace FrostlineTest
