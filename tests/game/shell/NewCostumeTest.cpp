// The new-costume screen on the shipped stage scene after a bonus stage: its four layouts and their
// delays, the showcase, the rewarded video, and leaving with the next or later button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/TextData.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/foundation/Tag.h"
#include "game/level/money/Coin.h"
#include "game/level/money/MoneyUnit.h"
#include "game/shell/NewCostume.h"
#include "game/shell/NewCostumeScene.h"
#include "game/shell/ads/AdVideo.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Game::Gimmick::NewCostumeScene;
using Frostline::App::Manager::GameController;
using Frostline::App::Manager::GameData;
using Frostline::App::Presenter::NewCostume;
using Frostline::App::Scene::Stage;
using Frostline::App::Scene::StageAction;
using ShowType = NewCostume::ShowType;
namespace Instance = Frostline::Instance;

constexpr int kMax = 180;      // DataGame.Bonus.MaxDiamondNum
constexpr int kReward = 1000;  // DataGame.Bonus.MoneyReward

// A video service that shows nothing until the test says the video was watched.
class FakeVideo : public Frostline::Ad::AdVideoBase {
 public:
  int shows = 0;
  void ShowAd() override { ++shows; }
};

class NewCostumeTest : public GameFixture {
 protected:
  ~NewCostumeTest() override {
    GameController::GameMode = GameMode::Undefined;
    Frostline::Ad::AdVideo::SetInstance(nullptr);
  }

  // Loads the bonus stage from a save with `diamonds` held and `next` as the costume to come
  // (-1: every costume owned), adds `add` diamonds and completes it.
  void FinishBonus(int diamonds, int add, int next) {
    auto* save = Instance::save();
    GameData& d = save->Game();
    d.PlayingMode = GameMode::Bonus;
    d.DiamondNum = diamonds;
    d.Skin.NextCostumeNo = next;
    if (next < 0) {
      for (int no : {1, 3, 5, 7}) d.Skin.Unlocks.push_back({Frostline::Data::SkinType::Costume, no});
    }
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    // The screen is tested against the video backend each test makes; the scene's own goes.
    if (auto* ads = Engine::GameObject::Find("Ads")) Engine::Object::DestroyImmediate(ads);
    Step(3);
    stage = Engine::FindObjectOfType<Stage>();
    screen = Engine::FindObjectOfType<NewCostume>(true);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(screen, nullptr);
    stage->OnActionObservable()
        .Subscribe([this](StageAction a) { actions += a == StageAction::Next; })
        .AddTo(*stage);
    Game().AddDiamond(add, 0.0f);
    Game().SetStatus(GameStatus::Complete);
    ASSERT_EQ(Game().Status(), GameStatus::NewCostume);
  }
  // Runs the camera's pull-back (1 s) and the frame that opens the screen.
  void OpenScreen() {
    StepSeconds(1.0);
    Step(2);
    ASSERT_TRUE(screen->IsShow());
  }

  static GameController& Game() { return *Instance::game(); }
  static GameData& Saved() { return Instance::save()->Game(); }
  static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  bool VideoShown() const {
    return screen->_BtnVideo->transform()->parent()->gameObject()->activeInHierarchy();
  }
  NewCostumeScene* Showcase() const {
    return screen->SceneObject() ? screen->SceneObject()->GetComponentInChildren<NewCostumeScene>(true)
                                 : nullptr;
  }
  static int FlyingCoins() {
    return static_cast<int>(Engine::FindObjectsOfType<Frostline::App::Game::Money::MoneyUnit>().size());
  }

  Stage* stage = nullptr;
  NewCostume* screen = nullptr;
  int actions = 0;
};

// Each layout shows its parts at once or after its delay, with its title and showcase.
TEST_F(NewCostumeTest, FourLayoutsWithTheirDelays) {
  struct Case {
    const char* name;
    int diamonds, add, next;
    ShowType type;
  };
  for (Case c :
       {Case{"SkinNonMax", 40, 20, 3, ShowType::SkinNonMax}, Case{"SkinMax", 170, 10, 3, ShowType::SkinMax},
        Case{"MoneyNonMax", 40, 20, -1, ShowType::MoneyNonMax},
        Case{"MoneyMax", 170, 20, -1, ShowType::MoneyMax}}) {
    SCOPED_TRACE(c.name);
    actions = 0;
    FinishBonus(c.diamonds, c.add, c.next);
    const bool costume = c.next >= 0;
    const bool max = c.diamonds + c.add >= kMax;
    StepSeconds(0.9);
    EXPECT_FALSE(screen->IsShow());  // the camera is still pulling back
    Step(8);
    ASSERT_TRUE(screen->IsShow());
    EXPECT_EQ(screen->CurrentShowType(), c.type);
    EXPECT_EQ(screen->_Title->text,
              Frostline::Utility::TextData::Get(costume ? "NewCostume_Title" : "NewCostume_BigBonus"));

    // The showcase took the camera, the skater and the stage are gone, the costume stands there.
    Engine::GameObject* anchor = Engine::GameObject::FindWithTag(Frostline::App::Tag::Game::NewCostumeCamera);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(Engine::Camera::main()->transform()->parent(), anchor->transform());
    EXPECT_EQ(Engine::GameObject::FindWithTag(Frostline::App::Tag::Player), nullptr);
    NewCostumeScene* show = Showcase();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->CostumeNo(), costume ? 3 : Saved().Skin.CostumeNo);
    ASSERT_NE(show->Model(), nullptr);
    EXPECT_EQ(show->Model()->layer(), Frostline::App::Layer::Number(Frostline::App::Layer::Reflection));
    EXPECT_EQ(Shown(show->_Money.Get()), !costume);
    EXPECT_EQ(Shown(show->_EffectSkinGet.Get()), c.type == ShowType::SkinMax);
    Step(30);
    auto* anim = show->Model()->GetComponentInChildren<Engine::Animator>();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).IsName("Dance"), max);

    if (!max) {
      EXPECT_TRUE(Shown(screen->_RootPresent.Get()));
      EXPECT_TRUE(VideoShown());
      EXPECT_FALSE(Shown(screen->_BtnLater.Get()));
      StepSeconds(1.0);  // 1.5 s after the layout was built, with the frames above
      EXPECT_TRUE(Shown(screen->_BtnLater.Get()));
      EXPECT_FALSE(Shown(screen->_Next.Get()));
    } else {
      // The layout was built with a 1 s delay; about 0.6 s of it has run above.
      EXPECT_FALSE(Shown(screen->_Next.Get()));
      EXPECT_FALSE(Shown(screen->_GetMoney.Get()));
      StepSeconds(0.5);
      EXPECT_TRUE(Shown(screen->_Next.Get()));
      EXPECT_FALSE(Shown(screen->_RootPresent.Get()));
      EXPECT_FALSE(VideoShown());
      EXPECT_FALSE(Shown(screen->_BtnLater.Get()));
      EXPECT_EQ(Shown(screen->_GetMoney.Get()), !costume);
      if (!costume) {
        EXPECT_EQ(screen->_GetMoney->gameObject()->GetComponentInChildren<Engine::Text>(true)->text,
                  std::to_string(kReward));
        EXPECT_EQ(FlyingCoins(), 30);
      }
    }
    EXPECT_EQ(actions, 0);
  }
}

// Watching the video wins the costume at once: the layout turns to SkinMax with no delay and the
// save on disk holds the unlock.
TEST_F(NewCostumeTest, VideoWinsTheCostumeAndSaves) {
  FinishBonus(40, 20, 3);
  OpenScreen();
  ASSERT_EQ(screen->CurrentShowType(), ShowType::SkinNonMax);
  StepSeconds(1.6);
  ASSERT_TRUE(Shown(screen->_BtnLater.Get()));

  screen->_BtnVideo->onClick.Invoke();  // no video service: counts as watched
  EXPECT_EQ(screen->CurrentShowType(), ShowType::SkinMax);
  EXPECT_TRUE(Shown(screen->_Next.Get()));
  EXPECT_FALSE(Shown(screen->_BtnLater.Get()));
  EXPECT_FALSE(VideoShown());
  EXPECT_TRUE(Shown(Showcase()->_EffectSkinGet.Get()));
  EXPECT_EQ(Saved().Skin.CostumeNo, 3);
  EXPECT_EQ(Saved().DiamondNum, 0);
  EXPECT_EQ(Saved().Skin.NextCostumeNo, 1);  // the first bonus costume by OrderBonus

  const int coins = Saved().Coin;
  Saved().Coin = coins + 77;
  Saved().Skin.CostumeNo = 0;
  Instance::save()->Load();  // what is on disk
  EXPECT_EQ(Saved().Coin, coins);
  EXPECT_EQ(Saved().Skin.CostumeNo, 3);
  EXPECT_EQ(Saved().DiamondNum, 0);

  // The later button's timer was cancelled with the old layout.
  StepSeconds(2.0);
  EXPECT_FALSE(Shown(screen->_BtnLater.Get()));
}

// With a video service the button follows its readiness, and nothing is granted until the video
// has been watched to the end.
TEST_F(NewCostumeTest, VideoServiceGrantsOnlyWhenWatched) {
  auto* serviceObject = Engine::GameObject::Create("Video");
  world().DontDestroyOnLoad(*serviceObject);
  auto* service = serviceObject->AddComponent<FakeVideo>();
  Step(1);
  FinishBonus(40, 20, -1);
  OpenScreen();
  EXPECT_FALSE(screen->_BtnVideo->interactable);
  service->StreamLoad().SetValue(true);
  EXPECT_TRUE(screen->_BtnVideo->interactable);

  const int coins = Saved().Coin;
  screen->_BtnVideo->onClick.Invoke();
  EXPECT_EQ(service->shows, 1);
  EXPECT_EQ(screen->CurrentShowType(), ShowType::MoneyNonMax);
  Frostline::Ad::AdVideo::CloseAd();  // closed early: no reward
  EXPECT_EQ(Saved().Coin, coins);

  screen->_BtnVideo->onClick.Invoke();
  Frostline::Ad::AdVideo::Complete();
  EXPECT_EQ(screen->CurrentShowType(), ShowType::MoneyMax);
  EXPECT_EQ(Saved().Coin, coins + kReward);
  Frostline::Ad::AdVideo::Complete();  // a second report pays nothing more
  EXPECT_EQ(Saved().Coin, coins + kReward);
}

// Next and later each leave once; a click after the click throttle is still ignored.
TEST_F(NewCostumeTest, NextAndLaterLeaveOnce) {
  for (bool later : {false, true}) {
    SCOPED_TRACE(later ? "later" : "next");
    actions = 0;
    FinishBonus(later ? 40 : 170, 20, 3);
    stage->AddCleanupList({[] {}, [] { return false; }});  // holds the reload, so the screen stays
    OpenScreen();
    StepSeconds(1.6);
    Engine::Ref<Engine::Button> button(later ? screen->_BtnLater.Get() : screen->_Next.Get());
    ASSERT_TRUE(Shown(button.Get()));
    button->onClick.Invoke();
    StepSeconds(0.5);
    ASSERT_NE(button.Get(), nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(actions, 1);
  }
}

}  // namespace
}  // namespace FrostlineTest
