// The how-to-play hint: its rule on its own, and on the shipped stage scene with a new save, where
// the player sees it once (until her first drag of the slider) and never on a later run.
#include <gtest/gtest.h>

#include <sstream>

#include "ItemTestSupport.h"
#include "app/SaveCommand.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "game/core/SaveManager.h"
#include "game/level/gimmick/Tutorial.h"

namespace {

using namespace Engine;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Game::Gimmick::Tutorial;
using Frostline::App::Manager::GameController;
namespace Instance = Frostline::Instance;

// Tests the hint alone on the item fixture, where slider, status, mode and save flag are set by
// hand, and then in the stage scene, where a simulated drag moves the slider. The hint hides
// itself and the IsTutorial flag in the save's config records that it is done; a later start finds
// that flag and keeps the hint hidden. Mode and flag must be in place before the hint is
// activated, because it decides at its start whether to stay. The destructors reset the static
// game mode.
class TutorialTest : public FrostlineTest::ItemFixture {
 protected:
  ~TutorialTest() override { GameController::GameMode = GameMode::Undefined; }

  // Activates the hint and gives it one step to start. It may come back already hidden, which is
  // how the bonus and already-done cases are checked, so a valid pointer does not mean it is
  // showing.
  GameObject* Hint() {
    auto* t = Item<Tutorial>("Tutorial");
    t->gameObject()->SetActive(true);
    Step();
    return t->gameObject();
  }
  // Reads the flag from the save files through the save command, not from memory, so it proves the
  // change was written out. Parsing runs with exceptions off: broken output is no object and gives
  // false before the keys are looked up.
  bool SavedDone() {
    std::ostringstream json, err;
    EXPECT_EQ(Frostline::SaveCommand::Show(dataDir().str(), json, err), 0) << err.str();
    const Json j = Json::parse(json.str(), nullptr, false);
    return j.is_object() && j["Config"]["IsTutorial"].get<bool>();
  }
};

TEST_F(TutorialTest, StaysUntilTheSliderFirstLeavesTheMiddleAndThenIsDoneForGood) {
  GameController::GameMode = GameMode::Default;
  game_->SetSlider(0.5f);
  GameObject* hint = Hint();
  EXPECT_TRUE(hint->activeSelf());
  // Setting the middle value again is no move, so the hint must stay; 0.48, a mere 0.02 away, is
  // enough to end it.
  game_->SetSlider(0.5f);
  EXPECT_TRUE(hint->activeSelf());
  game_->SetSlider(0.48f);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(Instance::save()->Config().IsTutorial);
  EXPECT_TRUE(SavedDone()) << "written at once, so a failed run does not bring it back";
  // Switched back on by hand to show that its reaction is used up: the slider goes from 0.5 to 0.9
  // and the hint stays.
  hint->SetActive(true);
  game_->SetSlider(0.5f);
  game_->SetSlider(0.9f);
  EXPECT_TRUE(hint->activeSelf()) << "it reacts to the first move only";
}

TEST_F(TutorialTest, AClearWithoutADragEndsItToo) {
  GameController::GameMode = GameMode::Default;
  game_->SetSlider(0.5f);
  GameObject* hint = Hint();
  // GameOver comes first and must leave both hint and flag alone; the slider never moves, so the
  // change seen later can come from Complete alone.
  game_->SetStatus(GameStatus::GameOver);
  EXPECT_TRUE(hint->activeSelf()) << "a failed run teaches nothing: the hint comes back with the retry";
  EXPECT_FALSE(Instance::save()->Config().IsTutorial);
  game_->SetStatus(GameStatus::Complete);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(Instance::save()->Config().IsTutorial) << "the next level starts without it";
}

TEST_F(TutorialTest, IsNeverShownInBonusStagesOrOnceTheSaveSaysItWasDone) {
  // Each reason is tried by itself: bonus mode while the flag is still unset, then the ordinary
  // mode with the flag set.
  GameController::GameMode = GameMode::Bonus;
  EXPECT_FALSE(Hint()->activeSelf());
  GameController::GameMode = GameMode::Default;
  Instance::save()->Config().IsTutorial = true;
  EXPECT_FALSE(Hint()->activeSelf());
}

// The shipped stage scene on a new save, with the player's own input: a drag on the screen.
class TutorialSceneTest : public FrostlineTest::GameFixture {
 protected:
  ~TutorialSceneTest() override { GameController::GameMode = GameMode::Undefined; }
  // Searches inactive objects as well, since the hint has to be found after it has hidden itself.
  // The loop returns on its first pass; null means the scene has none.
  static GameObject* Hint() {
    for (Tutorial* t : FindObjectsOfType<Tutorial>(true)) return t->gameObject();
    return nullptr;
  }
};

TEST_F(TutorialSceneTest, ANewPlayerSeesTheHintOnTheFirstLevelOnlyUntilSheDrags) {
  // Fixed before the scene loads, because the drag below is given in coordinates of this screen: x
  // stays at the middle, 320 of 640, and y changes by 200.
  Screen::SetSize(640, 1136);
  Scenes::Loader().LoadSceneNow("Stage", LoadSceneMode::Single);
  Step(3);
  GameController* game = Instance::game();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->StageDisplayNo, 1);
  GameObject* hint = Hint();
  ASSERT_NE(hint, nullptr) << "the stage scene carries the hint";
  EXPECT_TRUE(hint->activeInHierarchy()) << "shown on the title of the first level";
  game->SetStatus(GameStatus::Play);
  Step(30);
  EXPECT_TRUE(hint->activeInHierarchy()) << "and while she glides, until she drags";
  Drag(Vector2(320, 500), Vector2(320, 700), 12);
  EXPECT_NE(game->Slider(), 0.5f) << "the drag moved the pose slider";
  EXPECT_FALSE(hint->activeInHierarchy());

  // A later run, after the scene is rebuilt from the save files.
  game->SetStatus(GameStatus::GameOver);
  // The run ended in GameOver, which does not mark the hint as done, so if it stays hidden after
  // this reload the drag must have saved the flag.
  Scenes::Loader().LoadSceneNow("Stage", LoadSceneMode::Single);
  Step(3);
  // Looked up afresh: the Single load replaced the scene, and the earlier pointer belonged to the
  // old one.
  GameObject* again = Hint();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->activeInHierarchy());
}

}  // namespace
