// The keyboard and controller on the shipped stage scene: the pause key holds play and gives back
// the time scale it found, Back and Confirm act on the screen in front, and at the title Back asks
// before quitting.
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/AppPause.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/TimeController.h"
#include "game/foundation/Instance.h"
#include "game/shell/KeyNavigator.h"
#include "game/shell/MessagePopup.h"
#include "game/shell/Top.h"
#include "game/shell/ads/HouseAdView.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Engine::KeyCode;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::AppPause;
using Frostline::App::Manager::TimePriority;
using Frostline::App::Presenter::KeyNavigator;
namespace Instance = Frostline::Instance;

class DesktopKeysTest : public GameFixture {
 protected:
  DesktopKeysTest() {
    auto* save = Instance::save();
    save->Game().PlayingMode = GameMode::Default;
    save->Game().PlayingStageNo = 1;
    EXPECT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(40);  // the title has faded in
  }
  ~DesktopKeysTest() override {
    Engine::Application::ResetQuit();
    Frostline::App::Manager::GameController::GameMode = GameMode::Undefined;
  }
  void Key(KeyCode k) {
    world().input().PushKeyDown(k);
    Step();
    world().input().PushKeyUp(k);
    Step();
  }
  AppPause* Pause() { return Engine::FindObjectOfType<AppPause>(); }
  Frostline::App::Presenter::MessagePopup* Popup() {
    auto* p = Engine::FindObjectOfType<Frostline::App::Presenter::MessagePopup>();
    return p && p->IsShow() ? p : nullptr;
  }
};

TEST_F(DesktopKeysTest, PauseHoldsPlayAndResumingGivesBackTheTimeScale) {
  ASSERT_NE(Pause(), nullptr);
  Key(KeyCode::Return);  // the title takes Confirm as its tap
  ASSERT_EQ(Instance::game()->Status(), GameStatus::Play);
  struct Case {
    const char* name;
    KeyCode pause, resume;
  };
  for (Case c : {Case{"P, then P", KeyCode::P, KeyCode::P}, Case{"Pause, then Return", KeyCode::Pause, KeyCode::Return},
                 Case{"Start, then B", KeyCode::PadStart, KeyCode::PadB},
                 Case{"Escape, then Start", KeyCode::Escape, KeyCode::PadStart}}) {
    SCOPED_TRACE(c.name);
    Instance::time()->Change(0.2f, TimePriority::Default);  // a slow motion under way
    Key(c.pause);
    EXPECT_TRUE(Pause()->playerPaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Instance::game()->IsOverrideScene) << "no tap or drag reaches play";
    EXPECT_FALSE(Instance::game()->IsPlayable());
    // A slow motion asked for meanwhile cannot start time again.
    Instance::time()->Change(0.5f, TimePriority::Default);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    Key(c.resume);
    EXPECT_FALSE(Pause()->playerPaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.2f);
    EXPECT_FALSE(Instance::game()->IsOverrideScene);
    Instance::time()->Restore(TimePriority::Default);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  }
  // The player's pause and a lost focus overlap: time waits for both to end.
  Key(KeyCode::P);
  Engine::Application::NotifyFocus(false);
  Key(KeyCode::P);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  Engine::Application::NotifyFocus(true);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(DesktopKeysTest, ThePauseKeyOutsidePlayDoesNothing) {
  ASSERT_EQ(Instance::game()->Status(), GameStatus::Top);
  Key(KeyCode::P);
  EXPECT_FALSE(Pause()->playerPaused());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Instance::game()->Status(), GameStatus::Top);
}

TEST_F(DesktopKeysTest, BackAtTheTitleAsksBeforeQuitting) {
  Key(KeyCode::Escape);
  ASSERT_NE(Popup(), nullptr) << "the quit question";
  EXPECT_TRUE(Instance::game()->IsOverrideScene) << "answering must not start play";
  StepSeconds(0.5);
  Key(KeyCode::Escape);  // Back answers no
  StepSeconds(0.5);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(Engine::Application::isQuitRequested());
  EXPECT_FALSE(Instance::game()->IsOverrideScene);
  EXPECT_EQ(Instance::game()->Status(), GameStatus::Top);

  // The focus starts on no, so a stray Return keeps the game; yes is one step to the left.
  Key(KeyCode::Escape);
  ASSERT_NE(Popup(), nullptr);
  StepSeconds(0.5);
  Key(KeyCode::Return);
  StepSeconds(0.5);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(Engine::Application::isQuitRequested());

  Key(KeyCode::Escape);
  ASSERT_NE(Popup(), nullptr);
  StepSeconds(0.5);
  Key(KeyCode::LeftArrow);
  Key(KeyCode::Return);
  EXPECT_TRUE(Engine::Application::isQuitRequested());
}

TEST_F(DesktopKeysTest, TabFocusesTheTitlesShopButtonAndConfirmPressesIt) {
  auto* top = Engine::FindObjectOfType<Frostline::App::Presenter::Top>();
  ASSERT_NE(top, nullptr);
  auto* nav = Engine::FindObjectOfType<KeyNavigator>();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->focus(), nullptr) << "the title starts with its tap, not a button";
  Key(KeyCode::Tab);
  ASSERT_NE(nav->focus(), nullptr);
  EXPECT_EQ(nav->focus(), top->_BtnShop.Get());
  Key(KeyCode::Return);
  EXPECT_TRUE(top->IsLock()) << "the shop is opening";
  EXPECT_EQ(Instance::game()->Status(), GameStatus::Top) << "and play has not started";
}

// An ad card over the title takes the keys: Confirm does not start play behind it, not even while
// its close button counts down, and once that is awake Back or Confirm close the card.
TEST_F(DesktopKeysTest, AnAdCardTakesTheKeysAndClosesOnBackOrConfirm) {
  auto* top = Engine::FindObjectOfType<Frostline::App::Presenter::Top>();
  ASSERT_NE(top, nullptr);
  auto tpl = Engine::Assets::Load<Engine::Prefab>("Assets/Prefabs/UI/Ads/HouseAds.prefab", top->gameObject());
  ASSERT_NE(tpl, nullptr);
  auto* view = Engine::Instantiate(*tpl)->GetComponent<Frostline::Ad::HouseAdView>();
  ASSERT_NE(view, nullptr);
  Step();
  for (KeyCode closing : {KeyCode::Escape, KeyCode::Return}) {
    bool closed = false;
    view->ShowInterstitial(1.0f, [&] { closed = true; });
    Step();
    Key(KeyCode::Return);
    Key(KeyCode::Escape);
    EXPECT_FALSE(closed) << "the close button is still counting down";
    EXPECT_EQ(Instance::game()->Status(), GameStatus::Top);
    StepSeconds(1.2);
    Key(closing);
    EXPECT_TRUE(closed) << static_cast<int>(closing);
    EXPECT_EQ(Instance::game()->Status(), GameStatus::Top) << "the key went to the card, not the title";
    StepSeconds(0.5);
  }
}

}  // namespace
}  // namespace FrostlineTest
