#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <filesystem>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

AudioClip::~AudioClip() {
  if (backendData && freeBackendData) freeBackendData(backendData);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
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
