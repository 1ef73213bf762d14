// The bot's taps outside play land where a player's would: on the centre of the named button of
// the screen that is up (never on another button), anywhere on a tap-anywhere screen, and only
// once a screen is missing altogether does it take the screen's step itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Finger.h"
#include "app/ScreenPilot.h"
#include "engine/core/Input.h"
#include "game/core/GameController.h"
#include "game/shell/UIShellFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::Finger;
using Frostline::ScreenPilot;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;

// Named as the game's result screen class, as screens find their content by class name.
class Result : public TestScreen {};
class MessagePopup : public TestScreen {};
class Top : public TestScreen {};

// Drives the bot one frame at a time against test screens, beside a real GameController. It starts
// with the status at Top and no screen made, so each test makes and opens the ones it needs.
class ScreenPilotTest : public UIShellFixture {
 protected:
  ScreenPilotTest() : finger(world().input()), pilot(finger) {
    GameController::GameMode = GameMode::Default;
    game = Engine::GameObject::Create("GameController")->AddComponent<GameController>();
    Step(2);  // Init, then Top
  }
  // The mode is static and would outlive the fixture, so it is put back for the tests that follow.
  ~ScreenPilotTest() override { GameController::GameMode = GameMode::Undefined; }

  // One frame of the bot outside play.
  void Frame() {
    // The pilot gets its turn only in frames where the finger reports nothing under way. The world
    // steps last, so what the bot did is what this frame's input shows.
    if (!finger.Step()) pilot.Step(world(), *game);
    Step(1);
  }

  // Must stay declared before the pilot, which is constructed from it.
  Finger finger;
  ScreenPilot pilot;
  GameController* game = nullptr;
};

TEST_F(ScreenPilotTest, TapsTheNamedButtonOfTheScreenThatIsUp) {
  auto* result = MakeScreen<Result>("Result", false, {"ButtonShop", "Next"});
  Engine::Button* shop = result->transform()->Find("Root/ButtonShop")
                             ->gameObject()->GetComponent<Engine::Button>();
  Engine::Button* next = result->transform()->Find("Root/Next")
                             ->gameObject()->GetComponent<Engine::Button>();
  int shopClicks = 0, nextClicks = 0;
  shop->onClick.AddListener([&] { ++shopClicks; });
  next->onClick.AddListener([&] { ++nextClicks; });
  game->SetStatus(GameStatus::Complete);
  // Complete is already set while the result is still closed, so a pilot that went by the status
  // alone would tap here.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(nextClicks, 0) << "nothing is tapped before the screen is up";
  result->Open();
  for (int i = 0; i < ScreenPilot::SettleFrames + 5; ++i) {
    Frame();
    // Checked only in frames with a press; a click count alone would not show that the tap was off
    // the centre.
    if (world().input().pointerDown()) {
      EXPECT_EQ(world().input().pointerPosition(), ButtonPoint(next));
    }
  }
  EXPECT_EQ(nextClicks, 1);
  EXPECT_EQ(shopClicks, 0);
  EXPECT_EQ(pilot.fallbacks(), 0);
}

TEST_F(ScreenPilotTest, SharesTheFirstClearOnceAndAnswersThePopupBeforeGoingOn) {
  auto* result = MakeScreen<Result>("Result", false, {"Share", "Next"});
  auto* popup = MakeScreen<MessagePopup>("MessagePopup", false, {"Center"});
  Engine::Button* share = result->transform()->Find("Root/Share")->gameObject()->GetComponent<Engine::Button>();
  Engine::Button* next = result->transform()->Find("Root/Next")->gameObject()->GetComponent<Engine::Button>();
  Engine::Button* ok = popup->transform()->Find("Root/Center")->gameObject()->GetComponent<Engine::Button>();
  int shares = 0, nexts = 0, oks = 0;
  // The popup opens inside the click itself, so it already covers the result when the pilot next
  // looks.
  share->onClick.AddListener([&] {
    ++shares;
    popup->Open();  // the share's report
  });
  next->onClick.AddListener([&] { ++nexts; });
  ok->onClick.AddListener([&] {
    ++oks;
    popup->Close();
  });
  game->SetStatus(GameStatus::Complete);
  result->Open();
  // Ends at the first Next click, so the counts below are those at the moment of going on. The
  // frame limit only keeps a stuck pilot from looping forever.
  for (int i = 0; i < 6 * ScreenPilot::RetapFrames && nexts == 0; ++i) Frame();
  EXPECT_EQ(shares, 1);
  EXPECT_EQ(oks, 1) << "the popup over the result is answered first";
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(pilot.fallbacks(), 0);
}

TEST_F(ScreenPilotTest, StepsInOnlyForAMissingScreen) {
  ASSERT_TRUE(game->IsStatus(GameStatus::Top));
  // The two loops bracket the limit: five frames short of it nothing has happened, and five frames
  // past it the step has been taken, once.
  for (int i = 0; i < ScreenPilot::MissingScreenFrames - 5; ++i) Frame();
  EXPECT_TRUE(game->IsStatus(GameStatus::Top)) << "waits for a title screen that may still come";
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(game->IsStatus(GameStatus::Play));
  EXPECT_EQ(pilot.fallbacks(), 1);
}

TEST_F(ScreenPilotTest, FlipsEachTitleSwitchOffAndOnBeforeStartingAndOnlyOnce) {
  auto* top = MakeScreen<Top>("Top", false, {"MusicSwitch", "SoundSwitch"});
  std::vector<std::string> taps;
  for (const char* name : {"MusicSwitch", "SoundSwitch"}) {
    // The name is captured by value because the loop variable changes; the list is shared, so it
    // keeps the order of taps across both switches.
    top->transform()->Find(std::string("Root/") + name)->gameObject()->GetComponent<Engine::Button>()
        ->onClick.AddListener([&taps, name] { taps.emplace_back(name); });
  }
  top->Open();
  int openTaps = 0;
  int frames = 0;
  for (; frames < 6 * ScreenPilot::RetapFrames && openTaps == 0; ++frames) {
    Frame();
    // The position tells the starting tap from the switch taps, which also press the pointer.
    if (world().input().pointerDown() && world().input().pointerPosition() == ScreenPilot::OpenSpot()) ++openTaps;
  }
  // Two taps each leave a switch as it was found, and the first is finished before the second is
  // touched.
  EXPECT_EQ(taps, (std::vector<std::string>{"MusicSwitch", "MusicSwitch", "SoundSwitch", "SoundSwitch"}));
  EXPECT_EQ(openTaps, 1) << "then the title is tapped to start";
  EXPECT_LT(frames, ScreenPilot::SettleFrames + ScreenPilot::RetapFrames) << "the switches hold the title up only briefly";
  // The next title goes straight to the start.
  game->SetStatus(GameStatus::Play);
  // Without a frame here the status would be back at Top before the bot's next turn, and it could
  // not notice that the title was left.
  Frame();
  game->SetStatus(GameStatus::Top);
  // The title is still open, so its switches could be tapped again; the total must stay at the
  // first visit's four.
  for (int i = 0; i < 2 * ScreenPilot::RetapFrames; ++i) Frame();
  EXPECT_EQ(taps.size(), 4u);
}

TEST_F(ScreenPilotTest, TapsAnywhereOnTheTitle) {
  auto* top = MakeScreen<TestScreen>("Top", false);
  top->Open();
  int presses = 0;
  // Stops at the first press, so that the next frame is the one that must show the lift.
  for (int i = 0; i < ScreenPilot::SettleFrames + 5 && !presses; ++i) {
    Frame();
    if (world().input().pointerDown()) {
      ++presses;
      EXPECT_EQ(world().input().pointerPosition(), ScreenPilot::OpenSpot());
    }
  }
  EXPECT_EQ(presses, 1);
  Frame();
  EXPECT_TRUE(world().input().pointerUp()) << "a tap lifts on the next frame";
  EXPECT_EQ(pilot.fallbacks(), 0);
}

}  // namespace
}  // namespace FrostlineTest
