#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

AudioClip::~AudioClip() {
  if (backendData && freeBackendData) freeBackendData(backendData);
}

namespace {

struct WavFormat {
  int frequency = 0, channels = 0;
  float seconds = 0.0f;  // as SDL's decoded size gives it, so both ways agree to the bit
};

uint32_t U32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// A plain PCM or float WAV's format and length from its chunk headers alone: the samples are not
// read (the mixer reads them when the clip first plays). False for anything else (compressed
// formats, damage), which SDL's full decoder then judges.
bool ReadPlainWav(const std::string& path, WavFormat& out) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return false;
  bool haveFormat = false;
  int bits = 0, blockAlign = 0;
  for (unsigned char chunk[8]; in.read(reinterpret_cast<char*>(chunk), 8);) {
    const uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
      const uint16_t tag = U16(fmt);
      out.channels = U16(fmt + 2);
      out.frequency = static_cast<int>(U32(fmt + 4));
      blockAlign = U16(fmt + 12);
      bits = U16(fmt + 14);
      // The sizes SDL keeps as they are (it widens 24-bit samples, so those go to SDL).
      const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 32);
      const bool floats = tag == 3 && bits == 32;
      if (!(pcm || floats) || out.channels <= 0 || out.frequency <= 0 || blockAlign != out.channels * bits / 8)
        return false;
      haveFormat = true;
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      // A data chunk cut short counts what is there, in whole sample frames.
      const std::streamoff start = in.tellg();
      in.seekg(0, std::ios::end);
      const std::streamoff available = in.tellg() - start;
      const uint64_t bytes = std::min<uint64_t>(size, static_cast<uint64_t>(std::max<std::streamoff>(available, 0)));
      if (bytes < static_cast<uint64_t>(blockAlign)) return false;
      const uint64_t frames = bytes / static_cast<uint64_t>(blockAlign);
      out.seconds = float(frames * static_cast<uint64_t>(blockAlign)) / float(blockAlign) / float(out.frequency);
      return true;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  if (WavFormat wav; ReadPlainWav(path, wav)) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->path_ = path;
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->frequency_ = wav.frequency;
    clip->channels_ = wav.channels;
    clip->length_ = wav.seconds;
    return clip;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) {
    Log::Error("audio: cannot read " + path + ": " + SDL_GetError());
    return nullptr;
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->path_ = path;
  clip->name_ = std::filesystem::path(path).stem().string();
  clip->frequency_ = spec.freq;
  clip->channels_ = spec.channels;
  const int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  clip->length_ =
      (frameBytes > 0 && spec.freq > 0) ? float(bytes) / float(frameBytes) / float(spec.freq) : 0.0f;
  SDL_FreeWAV(buffer);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& key) {
  static std::unordered_map<std::string, std::weak_ptr<AudioClip>> cache;
  if (auto it = cache.find(key); it != cache.end())
    if (auto c = it->second.lock()) return c;
  std::string path = Application::contentPath() + "/" + key;
  if (!std::filesystem::path(key).has_extension()) path += ".wav";
  auto clip = Load(path);
  if (clip) cache[key] = clip;
  return clip;
}

}  // namespace Engine
