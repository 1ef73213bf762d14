#pragma once
// SDL_mixer channels. A voice is channel + generation, so a stale voice never controls a
// channel that has since been given to another sound.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Null (with `error` set) when no device opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  bool isNull() const override { return false; }
  int Play(AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

 private:
  MixerAudioBackend() = default;
  int Channel(int voice) const;
  static constexpr int kChannels = 32;
  std::vector<int> generation_ = std::vector<int>(kChannels, 0);
};

}  // namespace Engine
