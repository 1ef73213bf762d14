#pragma once
// A sound loaded from a WAV file. Loading reads only what gives the clip's length (the headers of
// a plain PCM file; other encodings are decoded once); the mixer backend reads the samples on
// first play.

#include <memory>
#include <string>

namespace Engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Null with a log line when the file is missing or not a WAV.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // Clip by content key ("Sounds/Jump" -> content/Sounds/Jump.wav), cached.
  static std::shared_ptr<AudioClip> Find(const std::string& key);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  float length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // The backend's decoded data (a mixer chunk); owned by the clip.
  void* backendData = nullptr;
  void (*freeBackendData)(void*) = nullptr;

 private:
  AudioClip() = default;
  std::string name_, path_;
  float length_ = 0.0f;
  int frequency_ = 0, channels_ = 0;
};

}  // namespace Engine
