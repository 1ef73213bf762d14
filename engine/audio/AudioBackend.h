#pragma once
// Where sources play: SDL_mixer channels, or nothing. Voices are handles the backend gives out;
// a voice that finished or was stopped reads as not playing.

#include <memory>

namespace Engine {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool isNull() const = 0;
  // Starts the clip; returns a voice (>= 0), or -1 when it cannot play.
  virtual int Play(AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;

  // SDL_mixer on the default device, or the null backend with one log line when none opens.
  static std::unique_ptr<AudioBackend> CreateDefault();
};

// Plays nothing. Sources keep their own states (and time their clips) without it.
class NullAudioBackend final : public AudioBackend {
 public:
  bool isNull() const override { return true; }
  int Play(AudioClip&, bool, float) override { return -1; }
  void Stop(int) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return false; }
};

}  // namespace Engine
