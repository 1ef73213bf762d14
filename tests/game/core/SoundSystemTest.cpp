/*
 * Plays music and effects through the sound manager frame by frame and reads the outcome from its
 * audio sources. Music runs on two channels: starting a different piece takes the channel that is
 * not current and fades it in while the other fades out. CurrentBgmIndex therefore names a
 * channel, while PlayingBgm names a piece of music, or -1 for none. Effects come from pools of
 * fixed size, and PlaySe returns the player it used or -1. MakeSound has to run before anything is
 * played, and it sets up the save first because the sound manager takes its switches from there.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/PlayBgm.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/core/scene/Base.h"
#include "support/GameFixture.h"

namespace {

using Frostline::App::Manager::SaveManager;
using Frostline::App::Manager::SoundManager;
using Fade = Frostline::Core::SoundSystem::VolumeFade;

class SoundSystemTest : public FrostlineTest::GameFixture {
 protected:
  // The time scale is global, so it is put back here too, in case a test ends while it is still 0
  // and would freeze the next one.
  ~SoundSystemTest() override { Engine::Time::SetTimeScale(1.0f); }

  // A sound manager with three pieces of music and the two effects (two Decide players); the save
  // manager, when wanted, exists first with the given switches.
  SoundManager* MakeSound(bool withSave = false, bool isSe = true, bool isBgm = true) {
    if (withSave) {
      auto* go = Engine::GameObject::Create("SaveManager");
      go->SetActive(false);
      auto* save = go->AddComponent<SaveManager>();
      go->SetActive(true);
      // The switches are set before the sound object is created below, so it finds them already in
      // place when it wakes.
      save->Config().IsSe = isSe;
      save->Config().IsBgm = isBgm;
    }
    auto* go = Engine::GameObject::Create("SoundSystem");
    go->SetActive(false);
    auto* sound = go->AddComponent<SoundManager>();
    auto title = Engine::AudioClip::Find("Sounds/BgmTitle");
    auto stage = Engine::AudioClip::Find("Sounds/BgmStage");
    EXPECT_TRUE(title && stage);
    // The position in the pool is the music's id. Ids 0 and 2 share a clip but have separate
    // players, so the tests tell them apart by player and not by clip.
    sound->_PoolBgm = {{title, 1, false}, {stage, 1, false}, {title, 1, false}};
    sound->_PoolSe = {{Engine::AudioClip::Find("Sounds/Decide"), 2, false},
                      {Engine::AudioClip::Find("Sounds/Cancel"), 1, false}};
    go->SetActive(true);
    return sound;
  }
  // The source on the current channel, which is the piece fading in or playing, not the one fading
  // out. It changes with each switch of music, so look it up again after PlayBgm.
  static Engine::AudioSource* Front(SoundManager* s) { return s->Channel(s->CurrentBgmIndex()).Source.Get(); }
};

TEST_F(SoundSystemTest, BuildsLoopingMusicPlayersAndEffectPools) {
  auto* sound = MakeSound();
  EXPECT_EQ(sound->PlayingBgm(), -1);
  EXPECT_TRUE(sound->BgmPlayer(1, 0)->loop);
  EXPECT_FALSE(sound->BgmPlayer(1, 0)->isPlaying());
  EXPECT_FALSE(sound->SePlayer(0, 1)->loop);
  EXPECT_EQ(sound->BgmPlayer(0, 0)->gameObject()->name(), "Bgm");
  EXPECT_EQ(sound->SePlayer(1, 0)->gameObject()->name(), "Se");
}

TEST_F(SoundSystemTest, CrossFadeFollowsTheCurveInScaledTime) {
  auto* sound = MakeSound();
  sound->PlayBgm(0, 0);
  Step();
  Engine::AudioSource* first = sound->BgmPlayer(0, 0);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FLOAT_EQ(first->volume(), 1.0f);

  // A same-id call changes nothing, whatever its fade time.
  const int front = sound->CurrentBgmIndex();
  sound->PlayBgm(0, 5.0f);
  EXPECT_EQ(sound->CurrentBgmIndex(), front);
  EXPECT_EQ(sound->Channel(front).VolFade, Fade::None);

  // The curve sags on purpose: half way it gives 0.1, where a straight fade would give 0.5, so the
  // volumes below show that the curve is really used.
  sound->_BgmCurve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.1f}, {1.0f, 1.0f}},
                                            Engine::AnimationCurve::TangentMode::Linear);
  sound->PlayBgm(1, 1.0f);
  Engine::AudioSource* second = sound->BgmPlayer(1, 0);
  // The saved index still names the old channel, whereas CurrentBgmIndex has already moved to the
  // new one.
  EXPECT_EQ(sound->Channel(front).VolFade, Fade::Out);
  EXPECT_EQ(sound->Channel(sound->CurrentBgmIndex()).VolFade, Fade::In);
  Step(30);  // half way
  // The outgoing piece reads the curve by the time it has left, so at the midpoint both volumes
  // are the same 0.1.
  EXPECT_NEAR(first->volume(), 0.1f, 0.02f);
  EXPECT_NEAR(second->volume(), 0.1f, 0.02f);

  // Time scale 0 holds both fades.
  Engine::Time::SetTimeScale(0.0f);
  const float held = second->volume();
  // Sixty frames would be more than enough to finish the half second left if the fades ignored the
  // time scale.
  Step(60);
  EXPECT_FLOAT_EQ(second->volume(), held);
  EXPECT_TRUE(first->isPlaying());
  Engine::Time::SetTimeScale(1.0f);

  // Thirty frames complete the one-second fade, and one more leaves room for rounding.
  Step(31);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FLOAT_EQ(first->volume(), 0.0f);
  EXPECT_FLOAT_EQ(second->volume(), 1.0f);
  EXPECT_EQ(sound->PlayingBgm(), 1);
}

TEST_F(SoundSystemTest, ThreeQuickSwitchesTakeOverTheOtherChannelEachTime) {
  auto* sound = MakeSound();
  sound->PlayBgm(0, 1.0f);
  Step(5);
  // Music 0 holds one channel and music 1 takes the other, so the third call has to go back to the
  // channel of music 0, only five frames into its fade-out.
  sound->PlayBgm(1, 1.0f);
  Step(5);
  EXPECT_TRUE(sound->BgmPlayer(0, 0)->isPlaying());  // fading out
  sound->PlayBgm(2, 1.0f);
  // Music 0 was still fading on the channel music 2 takes: it stops at once.
  EXPECT_FALSE(sound->BgmPlayer(0, 0)->isPlaying());
  EXPECT_TRUE(sound->BgmPlayer(1, 0)->isPlaying());
  EXPECT_EQ(Front(sound), sound->BgmPlayer(2, 0));
  // With two channels, 1 minus the current index is the other one. Music 1 is there and keeps its
  // normal fade-out.
  EXPECT_EQ(sound->Channel(1 - sound->CurrentBgmIndex()).VolFade, Fade::Out);
  Step(61);
  EXPECT_FALSE(sound->BgmPlayer(1, 0)->isPlaying());
  EXPECT_TRUE(sound->BgmPlayer(2, 0)->isPlaying());
  EXPECT_FLOAT_EQ(sound->BgmPlayer(2, 0)->volume(), 1.0f);
}

TEST_F(SoundSystemTest, MusicSwitchedOffStillRunsAtVolumeZero) {
  auto* sound = MakeSound(true, true, false);
  EXPECT_FLOAT_EQ(sound->BgmConfigVolume(), 0.0f);
  sound->PlayBgm(0, 0.5f);
  // Still playing after more than two lengths of the clip means that it loops even when silent.
  StepSeconds(20.0);  // longer than the 8 s loop
  EXPECT_TRUE(sound->BgmPlayer(0, 0)->isPlaying());
  EXPECT_FLOAT_EQ(sound->BgmPlayer(0, 0)->volume(), 0.0f);
  EXPECT_EQ(sound->PlayingBgm(), 0);
}

TEST_F(SoundSystemTest, StopPauseAndResume) {
  auto* sound = MakeSound();
  sound->PauseBgm();  // nothing playing: nothing happens
  sound->PlayBgm(1, 0);
  Step();
  sound->PauseBgm();
  EXPECT_TRUE(Front(sound)->isPaused());
  sound->ResumeBgm();
  EXPECT_TRUE(Front(sound)->isPlaying());
  // Passing -1 stops the current music. Its id is cleared at once, although the source goes on
  // sounding until the half-second fade is over.
  sound->StopBgm(-1, 0.5f);
  EXPECT_EQ(sound->PlayingBgm(), -1);
  EXPECT_TRUE(Front(sound)->isPlaying());
  StepSeconds(0.55);
  EXPECT_FALSE(Front(sound)->isPlaying());
  // The same music may start again now that none counts as playing.
  sound->PlayBgm(1, 0);
  EXPECT_TRUE(sound->BgmPlayer(1, 0)->isPlaying());
  // Here the first argument is a channel, not a music id. The source stops at once, but PlayingBgm
  // stays at 1, unlike after the -1 form above.
  sound->StopBgm(sound->CurrentBgmIndex(), 0);
  EXPECT_FALSE(sound->BgmPlayer(1, 0)->isPlaying());
  EXPECT_EQ(sound->PlayingBgm(), 1);
}

TEST_F(SoundSystemTest, EffectPoolDropsWhenAllPlayersAreBusy) {
  auto* sound = MakeSound();
  EXPECT_EQ(sound->PlaySe(SoundManager::Se::Decide), 0);
  EXPECT_EQ(sound->PlaySe(SoundManager::Se::Decide), 1);
  EXPECT_EQ(sound->PlaySe(SoundManager::Se::Decide), -1);
  EXPECT_TRUE(sound->IsPlayingSe(0, 1));
  // Player index -1 counts as not playing, even while both players of this effect are busy.
  EXPECT_FALSE(sound->IsPlayingSe(0, -1));
  sound->StopSe(0, 1);
  EXPECT_FALSE(sound->IsPlayingSe(0, 1));
  // Player 0 is still busy, so the freed player 1 is the one handed out again.
  EXPECT_EQ(sound->PlaySe(SoundManager::Se::Decide), 1);
  StepSeconds(0.5);  // the one-shots end by themselves
  EXPECT_FALSE(sound->IsPlayingSe(0, 0));
  EXPECT_EQ(sound->PlaySe(-1), -1);
}

TEST_F(SoundSystemTest, ScenePresentersPlayDecide) {
  auto* sound = MakeSound();
  auto* go = Engine::GameObject::Create("Presenter");
  auto* presenter = go->AddComponent<Frostline::App::Scene::Base>();
  presenter->PlaySe();
  EXPECT_TRUE(sound->IsPlayingSe(0, 0));
  EXPECT_FALSE(sound->IsPlayingSe(1, 0));
}

TEST_F(SoundSystemTest, EffectsSwitchedOffInTheSave) {
  auto* sound = MakeSound(true, false, true);
  EXPECT_TRUE(sound->IsDisableSe());
  EXPECT_EQ(sound->PlaySe(SoundManager::Se::Cancel), -1);
  EXPECT_FALSE(sound->IsPlayingSe(1, 0));
  // StopSe does nothing while effects are off.
  sound->SetSeEnabled(true);
  // An assertion that ends the test, because the last check means nothing unless this effect is
  // really playing.
  ASSERT_EQ(sound->PlaySe(SoundManager::Se::Cancel), 0);
  sound->SetSeEnabled(false);
  sound->StopSe(1, 0);
  // Switching effects off does not cut a sound that has already started, and the StopSe call was
  // ignored.
  EXPECT_TRUE(sound->IsPlayingSe(1, 0));
}

TEST_F(SoundSystemTest, PlayBgmComponentStartsItsMusicAFrameAfterEnabling) {
  auto* sound = MakeSound();
  auto* go = Engine::GameObject::Create("Music");
  go->SetActive(false);
  // Set while the object is inactive, so the id is in place before enabling schedules the start.
  go->AddComponent<Frostline::Utility::PlayBgm>()->_Bgm = 2;
  go->SetActive(true);
  EXPECT_EQ(sound->PlayingBgm(), -1);
  Step();
  EXPECT_EQ(sound->PlayingBgm(), 2);
  EXPECT_EQ(sound->Channel(sound->CurrentBgmIndex()).VolFade, Fade::In);
  EXPECT_FLOAT_EQ(sound->Channel(sound->CurrentBgmIndex()).FadeTimerMax, 1.0f);

  // Destroyed before its frame: nothing starts.
  sound->StopBgm(-1, 0);
  auto* other = Engine::GameObject::Create("Other");
  other->AddComponent<Frostline::Utility::PlayBgm>()->_Bgm = 1;
  Engine::Object::DestroyImmediate(other);
  // Two frames go past the one-frame delay, so a start that outlived its object would show here as
  // music 1.
  Step(2);
  EXPECT_EQ(sound->PlayingBgm(), -1);
}

TEST_F(SoundSystemTest, SecondManagerRemovesItself) {
  auto* first = MakeSound();
  // The Ref turns false once its object is destroyed, so it can be tested after the step, where a
  // raw pointer would dangle.
  Engine::Ref<SoundManager> second(MakeSound());
  Step();
  EXPECT_EQ(Frostline::Instance::sound(), first);
  EXPECT_FALSE(second);
}

}  // namespace
