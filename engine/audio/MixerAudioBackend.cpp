#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines to the terminal for every failed probe of a machine without a sound
// card; SDL reports the same failure as an error text, which the caller logs once. The library
// stays loaded, so SDL's later load of it finds the handler in place.
void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&SilentAlsaError);
}

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateDefault() {
  std::string error;
  if (auto mixer = MixerAudioBackend::Open(error)) return mixer;
  Log::Info("audio: no audio device (" + error + "); playing silently");
  return std::make_unique<NullAudioBackend>();
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Channel(int voice) const {
  if (voice < 0) return -1;
  const int ch = voice % kChannels;
  return generation_[size_t(ch)] == voice / kChannels ? ch : -1;
}

int MixerAudioBackend::Play(AudioClip& clip, bool loop, float volume) {
  if (!clip.backendData) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) {
      Log::Error("audio: cannot load " + clip.path() + ": " + Mix_GetError());
      return -1;
    }
    clip.backendData = chunk;
    clip.freeBackendData = [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); };
  }
  const int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.backendData), loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return -1;
  Mix_Volume(ch, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  return ++generation_[size_t(ch)] * kChannels + ch;
}

void MixerAudioBackend::Stop(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
}
void MixerAudioBackend::Pause(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}
void MixerAudioBackend::Resume(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}
void MixerAudioBackend::SetVolume(int voice, float v) {
  if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
bool MixerAudioBackend::IsPlaying(int voice) const {
  const int ch = Channel(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace Engine
