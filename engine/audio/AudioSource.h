#pragma once
// Plays a clip on the world's audio backend. States are kept here, so they read the same with
// or without a device: a one-shot stops by itself after the clip's length (real time), a loop
// plays until stopped; pause holds the position.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace Engine {

class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  float volume() const { return volume_; }
  void SetVolume(float v);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // True from Play until the clip ends or Stop; false while paused.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds played of the current clip.
  float time() const { return elapsed_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  float volume_ = 1.0f;
  float elapsed_ = 0.0f;
  int voice_ = -1;
};

}  // namespace Engine
