// Music in the shipped stage scene: the title plays its piece, play switches to the stage's, and
// the saved music switch keeps it silent without stopping it.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

namespace Instance = Frostline::Instance;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
using Frostline::App::Manager::SoundManager;

// Loads the real stage scene with a chosen mode and music switch, then drives the game status and
// reads back which piece the sound manager reports and how its players behave. LoadStage writes
// the settings to the save before it loads the scene, so the music comes up under them. Checks
// made a few steps after a change see the cross-fade under way, and those after 1.5 seconds see it
// finished. The two numbers here are the indices by which the manager reports and looks up its
// pieces.
constexpr int TitleMusic = 0;
constexpr int StageMusic = 1;

class StageMusicTest : public GameFixture {
 protected:
  // The mode and the text data are static state that would outlive the test, so both are put back
  // for whichever test runs next in the process.
  ~StageMusicTest() override {
    GameController::GameMode = GameMode::Undefined;
    Frostline::Utility::TextData::ResetForRun();
  }

  // Order matters: the save is changed and written first, then the scene loads and gets three
  // steps to start up. The tests check the returned manager for null before they use it.
  SoundManager* LoadStage(GameMode mode, bool musicOn) {
    auto* save = Instance::save();
    save->Game().PlayingMode = mode;
    save->Config().IsBgm = musicOn;
    EXPECT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
    return Instance::sound();
  }
  // The source on the channel the manager counts as current. During a cross-fade the outgoing
  // piece sits on another player, which BgmPlayer reaches.
  static Engine::AudioSource* Front(SoundManager* s) { return s->Channel(s->CurrentBgmIndex()).Source.Get(); }
};

TEST_F(StageMusicTest, TheTitlePlaysItsMusicAndPlaySwitchesToTheStages) {
  SoundManager* sound = LoadStage(GameMode::Default, true);
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(Instance::game()->IsStatus(GameStatus::Top));
  EXPECT_EQ(sound->PlayingBgm(), TitleMusic);

  Instance::game()->SetStatus(GameStatus::Play);
  Step(2);
  EXPECT_EQ(sound->PlayingBgm(), StageMusic);
  ASSERT_NE(Front(sound), nullptr);
  EXPECT_TRUE(Front(sound)->isPlaying());
  EXPECT_EQ(Front(sound), sound->BgmPlayer(StageMusic, 0));
  // Longer than the cross-fade, so the incoming piece must have reached full volume and the
  // outgoing one must have stopped, not just gone quiet.
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(Front(sound)->volume(), 1.0f);
  EXPECT_FALSE(sound->BgmPlayer(TitleMusic, 0)->isPlaying()) << "the title's piece has faded out";
}

// The manager outlives the stage scene: the next run's reload cross-fades from the stage's piece
// back to the title's on the same players instead of cutting the music and starting over.
TEST_F(StageMusicTest, MusicPlaysOnAcrossAStageReload) {
  SoundManager* sound = LoadStage(GameMode::Default, true);
  ASSERT_NE(sound, nullptr);
  Instance::game()->SetStatus(GameStatus::Play);
  StepSeconds(1.5);
  // Held across the reload; the check below that the manager is still the same object is what lets
  // this pointer be used afterwards.
  Engine::AudioSource* stagePiece = sound->BgmPlayer(StageMusic, 0);
  ASSERT_TRUE(stagePiece->isPlaying());

  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  // Three steps are far fewer than the fade needs: the title's piece is already the current one
  // while the stage's still has some volume.
  Step(3);
  ASSERT_EQ(Instance::sound(), sound);
  EXPECT_EQ(sound->PlayingBgm(), TitleMusic);
  EXPECT_TRUE(stagePiece->isPlaying()) << "still fading out under the title's piece";
  EXPECT_GT(stagePiece->volume(), 0.0f);
  StepSeconds(1.5);
  EXPECT_FALSE(stagePiece->isPlaying());
  EXPECT_FLOAT_EQ(Front(sound)->volume(), 1.0f);
}

TEST_F(StageMusicTest, BonusStagesPlayTheStageMusicAndTheSwitchSilencesIt) {
  SoundManager* sound = LoadStage(GameMode::Bonus, false);
  ASSERT_NE(sound, nullptr);
  Instance::game()->SetStatus(GameStatus::Play);
  Step(2);
  EXPECT_EQ(sound->PlayingBgm(), StageMusic);
  StepSeconds(1.5);
  ASSERT_NE(Front(sound), nullptr);
  // The switch acts on volume alone: the source keeps running at 0.
  EXPECT_TRUE(Front(sound)->isPlaying());
  EXPECT_FLOAT_EQ(Front(sound)->volume(), 0.0f);
}

}  // namespace
}  // namespace FrostlineTest
