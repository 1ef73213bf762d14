#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/TempDirectory.h"

using namespace Engine;

namespace {

struct WavCase {
  const char* name;
  uint16_t tag;  // 1 PCM, 3 float
  uint16_t channels;
  uint16_t bits;
  uint32_t rate;
  uint32_t frames;
  uint32_t extraChunk;   // bytes of a "LIST" chunk before the data (odd sizes are padded)
  uint32_t cutBytes;     // bytes missing from the end of the data chunk
  uint32_t fmtExtra = 0;  // bytes after the 16 of a "fmt " chunk
};

std::string Write(const std::string& path, const WavCase& c) {
  const uint32_t block = c.channels * c.bits / 8;
  const uint32_t data = c.frames * block;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(4 + 8 + 16 + c.fmtExtra + (c.extraChunk ? 8 + c.extraChunk + (c.extraChunk & 1) : 0) + 8 + data);
  f.write("WAVEfmt ", 8);
  u32(16 + c.fmtExtra);
  u16(c.tag);
  u16(c.channels);
  u32(c.rate);
  u32(c.rate * block);
  u16(uint16_t(block));
  u16(c.bits);
  for (uint32_t i = 0; i < c.fmtExtra; ++i) f.put(0);
  if (c.extraChunk) {
    f.write("LIST", 4);
    u32(c.extraChunk);
    for (uint32_t i = 0; i < c.extraChunk + (c.extraChunk & 1); ++i) f.put('x');
  }
  f.write("data", 4);
  u32(data);
  std::vector<char> samples(data - c.cutBytes, 0);
  f.write(samples.data(), std::streamsize(samples.size()));
  return path;
}

}  // namespace

// Loading reads only the headers of a plain WAV: the length must still be what decoding all of it
// gives, to the bit (a silent run times its one-shots by it).
TEST(AudioClipTest, LengthFromTheHeadersMatchesDecodingTheFile) {
  const WavCase cases[] = {
      {"mono16", 1, 1, 16, 22050, 302'000, 0, 0},
      {"stereo8", 1, 2, 8, 11025, 4'321, 0, 0},
      {"float32", 3, 2, 32, 48000, 1'000, 0, 0},
      {"pcm32", 1, 1, 32, 44100, 777, 0, 0},
      {"listChunkOddSize", 1, 1, 16, 8000, 4'000, 33, 0},
      {"fmtWithExtraBytes", 1, 2, 16, 8000, 1'234, 0, 0, 2},
      {"dataCutMidFrame", 1, 2, 16, 8000, 1'000, 0, 3},
  };
  FrostlineTest::TempDirectory dir;
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(dir / (std::string(c.name) + ".wav"), c);
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes), nullptr) << SDL_GetError();
    SDL_FreeWAV(buffer);
    const int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const float decoded = float(bytes) / float(frameBytes) / float(spec.freq);
    const auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length(), decoded);
    EXPECT_EQ(clip->frequency(), spec.freq);
    EXPECT_EQ(clip->channels(), spec.channels);
  }
}
