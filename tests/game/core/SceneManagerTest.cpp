// The scene manager with presenters: stacking a scene on top of another and returning to it.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/SceneInput.h"
#include "game/core/SceneManager.h"
#include "game/core/scene/Base.h"
#include "game/core/scene/Changer.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {

// Gives a fixture scene's root a camera and, when asked, a canvas with a canvas group and a sprite,
// before the presenter on the same root looks for them.
class SceneRig : public Engine::Behaviour {
 public:
  float _Depth = 0;
  bool _CanvasGroup = false;
  FL_FIELDS(_Depth, _CanvasGroup)

 protected:
  void Awake() override {
    auto* cam = AddChild("Camera")->AddComponent<Engine::Camera>();
    cam->depth = _Depth;
    cam->clearFlags = Engine::CameraClearFlags::SolidColor;
    if (_CanvasGroup) {
      auto* canvas = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Canvas");
      canvas->transform()->SetParent(transform(), false);
      canvas->AddComponent<Engine::Canvas>();
      canvas->AddComponent<Engine::CanvasGroup>();
      AddChild("Sprite")->AddComponent<Engine::SpriteRenderer>();
    }
  }

 private:
  Engine::GameObject* AddChild(const char* name) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(transform(), false);
    return go;
  }
};

}  // namespace FrostlineTest

FL_TYPE(FrostlineTest::SceneRig)

namespace FrostlineTest {
namespace {

using Frostline::App::Manager::SceneEvent;
using Frostline::App::Manager::SceneManager;
using Frostline::App::Manager::SceneParam;
using Frostline::App::Scene::Base;
namespace Instance = Frostline::Instance;

class SceneStackTest : public GameFixture {
 protected:
  SceneStackTest() : GameFixture(std::string(FROSTLINE_TEST_FIXTURES) + "/sceneflow") {
    Engine::UISystem::Install(world());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);  // the manager's start-up Showed
    stage_ = Presenter("Stage");
    changes_ = Instance::scene()->OnChangeScene().Subscribe([this](const SceneParam& e) {
      changes_log_.push_back(e.Name + (e.Event == SceneEvent::Showed ? " showed" : " hidden"));
    });
  }

  static Base* Presenter(const std::string& scene) {
    for (Base* b : Engine::FindObjectsOfType<Base>(true)) {
      if (b->SceneName() == scene) return b;
    }
    return nullptr;
  }
  static Engine::Camera* CameraOf(Base* b) { return b->GetComponentInChildren<Engine::Camera>(true); }
  static bool EventsOn() { return Engine::EventSystem::current()->enabled; }

  // Opens the shop on top and lets its fade finish.
  Base* OpenShop() {
    Instance::scene()->Change("Shop", false, std::string("from stage"));
    StepSeconds(0.6);
    return Presenter("Shop");
  }

  Base* stage_ = nullptr;
  std::vector<std::string> changes_log_;
  Engine::Subscription changes_;
};

TEST_F(SceneStackTest, StartUpShowsTheFirstSceneWithInputOn) {
  ASSERT_NE(stage_, nullptr);
  EXPECT_EQ(Instance::scene()->ActiveName(), "Stage");
  EXPECT_EQ(Instance::scene()->LoadedSceneNum(), 1);
  EXPECT_TRUE(stage_->IsInputOn());
  EXPECT_EQ(stage_->status(), Base::Status::Active);
}

TEST_F(SceneStackTest, ShopOverStageAndBackSwitchesInputAndCamerasAtEachStep) {
  SceneManager* manager = Instance::scene();
  Engine::Camera* stageCam = CameraOf(stage_);

  manager->Change("Shop", false, std::string("from stage"));
  // PreLoad: the stage stops taking input while the shop loads.
  EXPECT_FALSE(stage_->IsInputOn());
  EXPECT_FALSE(EventsOn());
  EXPECT_EQ(manager->ActiveName(), "Shop");

  Step(1);  // loaded at the end of the frame: the shop fades in at depth 2 (two scenes registered)
  Base* shop = Presenter("Shop");
  ASSERT_NE(shop, nullptr);
  auto* group = shop->GetComponentInChildren<Engine::CanvasGroup>(true);
  Engine::Camera* shopCam = CameraOf(shop);
  ASSERT_NE(shop->Param<std::string>(), nullptr);
  EXPECT_EQ(*shop->Param<std::string>(), "from stage");
  EXPECT_EQ(shop->Param<int>(), nullptr);
  EXPECT_FLOAT_EQ(shopCam->depth, 2.0f);
  EXPECT_EQ(shopCam->clearFlags, Engine::CameraClearFlags::Depth);
  EXPECT_FALSE(shop->IsInputOn());
  EXPECT_LT(group->alpha, 0.1f);

  StepSeconds(0.25);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.8f);
  EXPECT_TRUE(stageCam->enabled());  // the stage keeps drawing under the fade
  EXPECT_TRUE(changes_log_.empty());

  StepSeconds(0.3);
  // Showed: the shop takes input at its own depth, the stage stops rendering.
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FLOAT_EQ(shopCam->depth, 5.0f);
  EXPECT_EQ(shopCam->clearFlags, Engine::CameraClearFlags::SolidColor);
  EXPECT_TRUE(shop->IsInputOn());
  EXPECT_TRUE(EventsOn());
  EXPECT_FALSE(stageCam->enabled());
  EXPECT_EQ(stage_->status(), Base::Status::Inactive);
  EXPECT_EQ(changes_log_, std::vector<std::string>{"Shop showed"});

  manager->Back();
  // Hide: the stage's cameras come back at once, the shop closes.
  EXPECT_TRUE(stageCam->enabled());
  EXPECT_EQ(stage_->status(), Base::Status::Active);
  EXPECT_FALSE(shop->IsInputOn());
  EXPECT_FALSE(stage_->IsInputOn());
  EXPECT_EQ(manager->ActiveName(), "Stage");

  StepSeconds(0.25);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.8f);
  EXPECT_EQ(manager->LoadedSceneNum(), 2);

  // Step to the frame in which the close finishes (the unload itself completes on a later frame).
  for (int i = 0; i < 30 && changes_log_.size() < 2; ++i) Step(1);
  // The shop's camera is off, it is being unloaded, and Hidden gives the stage its input.
  ASSERT_NE(Presenter("Shop"), nullptr);
  EXPECT_FALSE(shopCam->enabled());
  EXPECT_EQ(shop->status(), Base::Status::Destroy);
  EXPECT_TRUE(stage_->IsInputOn());
  EXPECT_TRUE(EventsOn());
  EXPECT_EQ(changes_log_, (std::vector<std::string>{"Shop showed", "Stage hidden"}));

  Step(2);
  EXPECT_EQ(Presenter("Shop"), nullptr);
  EXPECT_EQ(Engine::Scenes::Loader().sceneCount(), 1);
  EXPECT_EQ(manager->SceneList(), std::vector<std::string>{"Stage"});
}

TEST_F(SceneStackTest, BackReturnsToTheNextToLastEntryAndKeepsADuplicateOfIt) {
  SceneManager* manager = Instance::scene();
  // One scene registered: Back does nothing.
  manager->Back();
  Step(1);
  EXPECT_EQ(manager->ActiveName(), "Stage");
  EXPECT_TRUE(stage_->IsInputOn());

  manager->Add("Stage");  // the stage registered twice
  Base* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(manager->SceneList(), (std::vector<std::string>{"Stage", "Stage", "Shop"}));

  manager->Back();  // next-to-last: "Stage"
  StepSeconds(0.6);
  EXPECT_EQ(manager->ActiveName(), "Stage");
  EXPECT_EQ(Presenter("Shop"), nullptr);
  ASSERT_EQ(Presenter("Stage"), stage_);  // the scene returned to stays loaded
  EXPECT_TRUE(stage_->IsInputOn());
  EXPECT_TRUE(CameraOf(stage_)->enabled());
}

TEST_F(SceneStackTest, OpeningASingleSceneReplacesTheStack) {
  SceneManager* manager = Instance::scene();
  manager->Change("Shop", true, {});
  StepSeconds(0.6);
  // The single load tore the stage (and the manager living in it) down; the shop took over.
  EXPECT_EQ(Engine::Scenes::Loader().loadedSceneNames(), std::vector<std::string>{"Shop"});
  Base* shop = Presenter("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Instance::scene()->SceneList(), std::vector<std::string>{"Shop"});
  Step(3);
  EXPECT_TRUE(shop->IsInputOn());
}

TEST_F(SceneStackTest, FailedLoadSendsNothingAfterPreLoad) {
  Instance::scene()->Change("Nowhere", false, {});
  Step(3);
  EXPECT_FALSE(stage_->IsInputOn());  // input stays off, as nobody shows a scene
  EXPECT_TRUE(changes_log_.empty());
  EXPECT_EQ(stage_->status(), Base::Status::Active);
}

TEST_F(SceneStackTest, ReloadAndLoadReplaceEverythingAndShowTheSceneAFrameLater) {
  Engine::Ref<Base> old(stage_);
  Instance::scene()->Reload();
  Step(1);
  EXPECT_EQ(old.Get(), nullptr);
  Base* fresh = Presenter("Stage");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Instance::scene()->SceneList(), std::vector<std::string>{"Stage"});
  Step(3);
  EXPECT_TRUE(fresh->IsInputOn());

  Instance::scene()->Load("Shop");
  EXPECT_EQ(Instance::scene()->ActiveName(), "Shop");
  Step(1);
  EXPECT_EQ(Engine::Scenes::Loader().loadedSceneNames(), std::vector<std::string>{"Shop"});
  Step(3);
  ASSERT_NE(Presenter("Shop"), nullptr);
  EXPECT_TRUE(Presenter("Shop")->IsInputOn());
}

TEST_F(SceneStackTest, ChangerButtonOpensItsSceneOncePerTenthOfASecond) {
  auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("ShopButton");
  auto* button = go->AddComponent<Engine::Button>();
  auto* changer = go->AddComponent<Frostline::App::Scene::Changer>();
  changer->_Name = "Shop";
  Step(1);
  button->onClick.Invoke();
  button->onClick.Invoke();
  StepSeconds(0.6);
  EXPECT_EQ(Engine::Scenes::Loader().loadedSceneNames(), (std::vector<std::string>{"Stage", "Shop"}));
  EXPECT_EQ(Instance::scene()->ActiveName(), "Shop");
  EXPECT_TRUE(Presenter("Shop")->IsInputOn());
}

}  // namespace
}  // namespace FrostlineTest
