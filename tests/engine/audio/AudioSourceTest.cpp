/*
 * Checks how clips load, how a source moves between its play states and when the audio device is
 * opened, all without needing sound hardware. The tests write short silent WAV files to a
 * temporary directory and play them through an AudioSystem whose backend is silent. Time passes
 * only when a test steps the world, so the end of a clip follows from the stepped seconds and the
 * clip's length. The last test needs no world, but it changes an environment variable and the log
 * sink for the whole process and has to put both back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempDirectory.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Writes a mono 16-bit PCM WAV of `seconds` of silence.
std::string WriteWav(const std::string& path, float seconds, int rate = 8000) {
  // Half a second at 8000 Hz gives 4000 samples and so 8000 bytes of data. A fraction of a sample
  // is cut off.
  const uint32_t samples = uint32_t(seconds * float(rate));
  const uint32_t data = samples * 2;
  std::ofstream f(path, std::ios::binary);
  // The bytes go out in memory order. WAV fields are little-endian, so this helper needs a
  // little-endian host.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk
  // and 8 of the data header make 36. The half-second clip gives 8036.
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data);
  std::vector<char> zeros(data, 0);
  f.write(zeros.data(), std::streamsize(zeros.size()));
  // The stream is closed as the function returns, so the file is complete before the caller loads
  // it.
  return path;
}

class AudioSourceTest : public FrostlineTest::WorldFixture {
 protected:
  void SetUp() override {
    world().AddSystem<AudioSystem>();  // the null backend
    clip_ = AudioClip::Load(WriteWav(dir_ / "clip.wav", 0.5f));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use clip_
    // unchecked.
    ASSERT_TRUE(clip_);
    source_ = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source_->clip = clip_;
  }
  FrostlineTest::TempDirectory dir_;  // its own: suites may run at once
  std::shared_ptr<AudioClip> clip_;
  AudioSource* source_ = nullptr;
};

// A file with the wrong content and a file that does not exist both give a null clip.
TEST_F(AudioSourceTest, ClipKnowsItsLengthAndBadFilesAreRefused) {
  EXPECT_NEAR(clip_->length(), 0.5f, 1e-3f);
  EXPECT_EQ(clip_->frequency(), 8000);
  const std::string bad = dir_ / "not-a.wav";
  std::ofstream(bad) << "not a wav";
  EXPECT_EQ(AudioClip::Load(bad), nullptr);
  EXPECT_EQ(AudioClip::Load("/nonexistent/x.wav"), nullptr);
}

// Only the steps taken while playing add up: 0.2 s before the pause and 0.2 s after it leave the
// 0.5 s clip running, and the next 0.2 s ends it.
TEST_F(AudioSourceTest, StatesFollowPlayPauseUnpauseStopWithoutADevice) {
  Step();
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  StepSeconds(0.2);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  StepSeconds(1.0);  // paused time does not count
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  StepSeconds(0.2);
  EXPECT_TRUE(source_->isPlaying());
  StepSeconds(0.2);  // 0.6 s played of a 0.5 s clip
  EXPECT_FALSE(source_->isPlaying());
  source_->UnPause();  // not paused: nothing to resume
  EXPECT_FALSE(source_->isPlaying());

  source_->loop = true;
  source_->Play();
  StepSeconds(2.0);
  EXPECT_TRUE(source_->isPlaying());
  // Two seconds are four rounds of the clip. The play time wraps instead of growing past the
  // length.
  EXPECT_LT(source_->time(), 0.5f);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(source_->isPaused());
  // Volume is capped at 1.
  source_->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source_->volume(), 1.0f);
}

TEST_F(AudioSourceTest, DisablingStopsTheSource) {
  Step();
  source_->Play();
  // Takes effect at once, with no step before the check.
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->isPlaying());
}

class DeferredAudioTest : public FrostlineTest::WorldFixture {};

TEST_F(DeferredAudioTest, TheDeviceOpensAtTheFirstPlayOnceAndASilentOneStillTimesItsClips) {
  int opens = 0;
  auto deferred = std::make_unique<DeferredAudioBackend>([&opens]() -> std::unique_ptr<AudioBackend> {
    ++opens;
    return std::make_unique<NullAudioBackend>();  // as when no device opens
  });
  // The AudioSystem takes ownership below, so this plain pointer is kept for the check and is
  // valid only while the world holds that system.
  DeferredAudioBackend* backend = deferred.get();
  world().AddSystem<AudioSystem>(std::move(deferred));
  FrostlineTest::TempDirectory dir;  // not the working directory: that is often the checkout
  auto clip = AudioClip::Load(WriteWav(dir / "clip.wav", 0.5f));
  ASSERT_TRUE(clip);
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  Step();
  // Stopping a source that never played must not open the device.
  source->Stop();
  EXPECT_EQ(opens, 0) << "nothing played yet";
  source->Play();
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(backend->isNull());
  StepSeconds(0.2);
  EXPECT_TRUE(source->isPlaying()) << "a silent device ends a one-shot by its length, not at once";
  StepSeconds(0.4);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // The second Play uses the backend opened by the first, even though that one is silent.
  EXPECT_EQ(opens, 1);
}

TEST(AudioBackendTest, NoDeviceFallsBackToSilenceWithOneLogLine) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer getenv returned. After this, old only
  // tells whether the variable was set at all, so that an empty value and an unset one are each
  // restored as they were.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  Log::SetForced(true);
  Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  auto backend = AudioBackend::CreateDefault();
  // The sink holds a reference to the local lines, so it has to be removed before the test ends.
  Log::SetSink({});
  Log::SetForced(false);
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(backend->isNull());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("audio"), std::string::npos);
}

}  // namespace
