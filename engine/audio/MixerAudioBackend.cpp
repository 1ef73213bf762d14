#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// SDL_mixer is opened when the first sound plays, not linked: it pulls in some sixty codec and
// sound-server libraries whose loading cost every start about 16 ms before the first line of
// the program ran, for a device that opens only once the title's music starts.
struct Mixer {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
};

// Loaded once and kept (SDL_mixer's threads may outlive a backend); null when it is missing.
const Mixer* LoadMixer(std::string& error) {
  static Mixer mixer;
  static std::string loadError;
  static const bool loaded = [] {
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!lib) {
      const char* why = dlerror();
      loadError = std::string("cannot load SDL_mixer: ") + (why ? why : "not found");
      return false;
    }
    bool all = true;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      if (!fn) {
        if (all) loadError = std::string("SDL_mixer lacks ") + name;
        all = false;
      }
    };
    get(mixer.OpenAudio, "Mix_OpenAudio");
    get(mixer.CloseAudio, "Mix_CloseAudio");
    get(mixer.AllocateChannels, "Mix_AllocateChannels");
    get(mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
    get(mixer.FreeChunk, "Mix_FreeChunk");
    get(mixer.PlayChannelTimed, "Mix_PlayChannelTimed");
    get(mixer.HaltChannel, "Mix_HaltChannel");
    get(mixer.Pause, "Mix_Pause");
    get(mixer.Resume, "Mix_Resume");
    get(mixer.Volume, "Mix_Volume");
    get(mixer.Playing, "Mix_Playing");
    return all;
  }();
  if (!loaded) error = loadError;
  return loaded ? &mixer : nullptr;
}

// Only reached once Open has succeeded.
const Mixer& Mix() {
  std::string unused;
  return *LoadMixer(unused);
}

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
  if (!LoadMixer(error)) return nullptr;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = SDL_GetError();  // SDL_mixer reports through SDL's error text
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix().AllocateChannels(kChannels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix().HaltChannel(-1);
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Channel(int voice) const {
  if (voice < 0) return -1;
  const int ch = voice % kChannels;
  return generation_[size_t(ch)] == voice / kChannels ? ch : -1;
}

int MixerAudioBackend::Play(AudioClip& clip, bool loop, float volume) {
  if (!clip.backendData) {
    Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(clip.path().c_str(), "rb"), 1);
    if (!chunk) {
      Log::Error("audio: cannot load " + clip.path() + ": " + SDL_GetError());
      return -1;
    }
    clip.backendData = chunk;
    clip.freeBackendData = [](void* p) { Mix().FreeChunk(static_cast<Mix_Chunk*>(p)); };
  }
  const int ch = Mix().PlayChannelTimed(-1, static_cast<Mix_Chunk*>(clip.backendData), loop ? -1 : 0, -1);
  if (ch < 0 || ch >= kChannels) return -1;
  Mix().Volume(ch, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  return ++generation_[size_t(ch)] * kChannels + ch;
}

void MixerAudioBackend::Stop(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix().HaltChannel(ch);
}
void MixerAudioBackend::Pause(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix().Pause(ch);
}
void MixerAudioBackend::Resume(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix().Resume(ch);
}
void MixerAudioBackend::SetVolume(int voice, float v) {
  if (int ch = Channel(voice); ch >= 0) Mix().Volume(ch, int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
bool MixerAudioBackend::IsPlaying(int voice) const {
  const int ch = Channel(voice);
  return ch >= 0 && Mix().Playing(ch) != 0;
}

}  // namespace Engine
