// The developer menu on the shipped stage scene: gone in the shipped game, kept with --develop; its
// rows cycle by their value counts, changed rows are marked, the money and close-time rows change
// the save and the run, opening stops time, and the retry row shows the in-level retry button.
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecordingUIGraphics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/level/presenter/Hud.h"
#include "game/shell/KeyNavigator.h"
#include "game/shell/develop/DevelopSystem.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::Develop::DevelopSystem;
using Id = DevelopSystem::ContentId;
namespace Instance = Frostline::Instance;

// Shared setup for the menu tests. Each test calls Load itself, so it can choose the flag and
// prepare things such as a UI backend before the scene exists.
class DevelopSystemTest : public GameFixture {
 protected:
  // The flag and the saved stage are set before the scene loads, because the menu object is
  // already kept or gone once the three frames have run. After Load(false) the search finds
  // nothing and menu is null.
  void Load(bool develop) {
    DevelopSystem::Enabled = develop;
    auto* save = Instance::save();
    save->Game().PlayingMode = GameMode::Default;
    save->Game().PlayingStageNo = 1;
    EXPECT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
    menu = Engine::FindObjectOfType<DevelopSystem>(true);
  }
  // The flag, the row values and the game mode are static and outlive the fixture. Without this
  // reset, a row pressed in one test would still be changed at the start of the next one in the
  // same process.
  ~DevelopSystemTest() override {
    DevelopSystem::Enabled = false;
    DevelopSystem::ResetValues();
    Frostline::App::Manager::GameController::GameMode = GameMode::Undefined;
  }
  // Null until Load has run, and after it when the menu is disabled, so tests assert it before
  // pressing rows.
  DevelopSystem* menu = nullptr;
};

TEST_F(DevelopSystemTest, TheShippedGameHasNoMenuButKeepsTheTable) {
  Load(false);
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(Engine::GameObject::Find("DevelopSystem"), nullptr) << "its object went with it";
  // The row values are static, so they can be read with no menu object. This row's default is 1,
  // not 0.
  EXPECT_EQ(DevelopSystem::GetValue(Id::FaildAction), 1);
  EXPECT_FALSE(DevelopSystem::IsOn(Id::RetryBtn));
}

TEST_F(DevelopSystemTest, RowsCycleByTheirValueCountsAndChangedRowsAreMarked) {
  Load(true);
  ASSERT_NE(menu, nullptr);
  // The two lists run in parallel, one entry per press, and the last entry is the row's starting
  // value. FaildAction starts at 1, so its presses give 2, 0, 1.
  struct Case {
    Id id;
    std::vector<int> values;  // after each press
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {Id::VideoTest, {1, 2, 0}, {"ポールダンスVer", "壁", "OFF"}},
      {Id::FaildAction, {2, 0, 1}, {"コケる", "ラグドール", "ノックバック"}},
      {Id::Fps, {1, 0}, {"ON", "OFF"}},
      {Id::Language, {1, 2, 0}, {"English", "Chinese", "Default"}},
  };
  for (const Case& c : cases) {
    // The table is indexed by the id's numeric value, so the order of the ids and the order of the
    // rows must stay the same.
    SCOPED_TRACE(DevelopSystem::_DebugSetting()[static_cast<size_t>(c.id)].Name);
    for (size_t i = 0; i < c.values.size(); ++i) {
      menu->Press(c.id);
      EXPECT_EQ(DevelopSystem::GetValue(c.id), c.values[i]);
      EXPECT_EQ(DevelopSystem::ValueText(c.id), c.texts[i]);
      // With three values, i + 1 is 1, 2, 3: the row is marked after the first two presses and
      // unmarked after the third.
      EXPECT_EQ(menu->IsChanged(c.id), i + 1 < c.values.size()) << "marked until it is back";
    }
  }
  // The counts that come from the data: one per stage, pose set and costume, plus the "off" value.
  auto& table = DevelopSystem::_DebugSetting();
  const auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  ASSERT_TRUE(stages);
  // Value 0 is the extra one and reads "Default", so stage n sits at value n and the first press
  // shows "1".
  EXPECT_EQ(table[static_cast<size_t>(Id::StageNo)].MaxValue, static_cast<int>(stages->Order.size()) + 1);
  EXPECT_EQ(DevelopSystem::ValueText(Id::StageNo), "Default");
  menu->Press(Id::StageNo);
  EXPECT_EQ(DevelopSystem::ValueText(Id::StageNo), "1");
  // The two rules besides "modulo the count": no upper bound, and always back to 0.
  DevelopSystem::DebugSetting open("open", 5, 0), reset("reset", 5, -1);
  // The last constructor argument picks the rule: with 0, 5 goes on to 6; with -1, 5 falls back to
  // 0.
  EXPECT_EQ(open.Next(5), 6);
  EXPECT_EQ(reset.Next(5), 0);
  const DevelopSystem::DebugSetting plain("plain", 0, 3);
  EXPECT_EQ(plain.GetText(0), "OFF") << "the default text is OFF for 0";
  EXPECT_EQ(plain.GetText(2), "ON") << "and ON for any other value";
  EXPECT_EQ(table[static_cast<size_t>(Id::Cursor)].GetText(7), "7") << "a value past the names is its number";
}

TEST_F(DevelopSystemTest, MoneyAddsTenThousandCoinsAPressAndShowsOffAgain) {
  Load(true);
  ASSERT_NE(menu, nullptr);
  auto& game = Instance::save()->Game();
  const int before = game.Coin;
  menu->Press(Id::Money);
  // game is a reference into the live save, so it shows the new total without being fetched again,
  // while before is a copy.
  EXPECT_EQ(game.Coin, before + 10000);
  EXPECT_EQ(DevelopSystem::ValueText(Id::Money), "OFF");
  EXPECT_FALSE(menu->IsChanged(Id::Money));
  // The second press must add again. A row that merely toggled would stop at 10000 more.
  menu->Press(Id::Money);
  EXPECT_EQ(game.Coin, before + 20000);
}

TEST_F(DevelopSystemTest, CloseAppliesTheDiamondAndNextCostumeRows) {
  Load(true);
  ASSERT_NE(menu, nullptr);
  auto& skin = Instance::save()->Game().Skin;
  auto* game = Instance::game();
  const int saved = skin.NextCostumeNo;
  const int diamonds = game->DiamondNum();
  // Closing with untouched rows comes first, to show that the later changes come from the presses
  // and not from closing itself.
  menu->OnClose();
  EXPECT_EQ(skin.NextCostumeNo, saved) << "next costume 0 (OFF) leaves the save alone";
  EXPECT_EQ(game->DiamondNum(), diamonds);

  // The row adds this amount on close, so a small known number makes the expected total diamonds +
  // 30.
  game->DiamondMax = 30;
  menu->Press(Id::DiamondMax);
  // The row starts at 0 and its value is used as the costume number, so three presses select
  // costume 3.
  for (int i = 0; i < 3; ++i) menu->Press(Id::NextCostumeNo);
  menu->OnClose();
  EXPECT_EQ(skin.NextCostumeNo, 3);
  EXPECT_EQ(game->DiamondNum(), diamonds + 30);
  EXPECT_FALSE(DevelopSystem::IsOn(Id::DiamondMax)) << "switched off once applied";
  // The costume row still holds 3 here, but the diamond row is off, so a second close must not
  // make it diamonds + 60.
  menu->OnClose();
  EXPECT_EQ(game->DiamondNum(), diamonds + 30) << "and applied once";
}

TEST_F(DevelopSystemTest, TheFrameRateLabelOpensTheListAndTimeStandsStillWhileItIsOpen) {
  Load(true);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->_BtnFps.Get(), nullptr);
  auto* game = Instance::game();
  menu->_BtnFps->onClick.Invoke();
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(game->IsOverrideScene);
  EXPECT_FALSE(game->IsPlayable());
  // A press on a row's button on the screen cycles it: the second row, "デバッグ表示", 1 -> 0.
  const float sx = Engine::Screen::width() / 640.0f, sy = Engine::Screen::height() / 1136.0f;
  // The layout is measured from the top in 640 by 1136 units, while screen y counts up from the
  // bottom, hence the subtraction. On a 640 by 1136 screen the tap lands at (200, 896).
  const Engine::Vector2 row1(200 * sx, Engine::Screen::height() - (150 + 60 + 30) * sy);
  Tap(row1);
  Step();
  EXPECT_EQ(DevelopSystem::GetValue(Id::ShowDebugInfo), 0);
  EXPECT_TRUE(menu->IsOpen());
  // The list's close control applies the close-time rows and closes it.
  menu->Press(Id::NextCostumeNo);
  ASSERT_NE(menu->_BtnClose.Get(), nullptr);
  menu->_BtnClose->onClick.Invoke();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(Instance::save()->Game().Skin.NextCostumeNo, 1);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  // Time is expected to run again right after the click, but the override flag is checked only
  // after one more frame.
  Step();
  EXPECT_FALSE(game->IsOverrideScene);
}

TEST_F(DevelopSystemTest, TheClickThatClosesTheListIsNotTheTitlesStartTap) {
  Engine::RecordingUIGraphics graphics;  // pointer events reach the buttons
  // Installed before Load, so the graphics are in place when the scene's buttons are created.
  Engine::UISystem::Install(world()).SetGraphics(&graphics);
  Load(true);
  ASSERT_NE(menu, nullptr);
  // The test means something only from the title state, where a stray tap could start the game.
  ASSERT_EQ(Instance::game()->Status(), GameStatus::Top);
  menu->Toggle();
  Step();
  // A quick click: press and release in one frame, on the close control.
  const Engine::Rect r = Frostline::App::Presenter::KeyNavigator::ScreenRect(*menu->_BtnClose.Get());
  const Engine::Vector2 at(r.x + r.width / 2, r.y + r.height / 2);
  Press(at);
  Release(at);
  Step();
  EXPECT_FALSE(menu->IsOpen());
  // Extra frames give a start tap that was passed on late the chance to change the status before
  // it is checked.
  Step(3);
  EXPECT_EQ(Instance::game()->Status(), GameStatus::Top);
  EXPECT_FALSE(Instance::game()->IsOverrideScene);
}

TEST_F(DevelopSystemTest, TheFpsRowShowsTheReadOutAndTheRetryRowTheRetryButton) {
  Load(true);
  ASSERT_NE(menu, nullptr);
  menu->Press(Id::Fps);
  // The read-out needs some running time before its text is checked.
  StepSeconds(0.6);
  ASSERT_NE(menu->_TextFps.Get(), nullptr);
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // "FPS:".
  EXPECT_EQ(menu->_TextFps->text.rfind("FPS:", 0), 0u) << menu->_TextFps->text;
  EXPECT_NE(menu->_TextMemory->text.find("used : "), std::string::npos);
  menu->Press(Id::Fps);
  Step();
  EXPECT_TRUE(menu->_TextFps->text.empty());

  auto* hud = Engine::FindObjectOfType<Frostline::App::Presenter::Hud>(true);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->_BtnRetry.Get(), nullptr);
  // Checked before the press, so the button seen afterwards must have been shown by the row.
  EXPECT_FALSE(hud->_BtnRetry->gameObject()->activeSelf());
  menu->Press(Id::RetryBtn);
  // No frame is stepped in between: Press itself has to show the button.
  EXPECT_TRUE(hud->_BtnRetry->gameObject()->activeSelf());
}

}  // namespace
}  // namespace FrostlineTest
