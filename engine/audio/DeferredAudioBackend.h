#pragma once
// An audio backend that opens the real one when something first plays. Opening the device (and
// failing to, without one) takes tens to hundreds of milliseconds; the title's first frame plays
// nothing, so it need not wait for it.

#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class DeferredAudioBackend final : public AudioBackend {
 public:
  using Factory = std::function<std::unique_ptr<AudioBackend>()>;
  explicit DeferredAudioBackend(Factory open) : open_(std::move(open)) {}

  bool opened() const { return inner_ != nullptr; }
  // Before the first play no voice exists, so the device's absence cannot show yet.
  bool isNull() const override { return inner_ ? inner_->isNull() : false; }
  int Play(AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override {
    if (inner_) inner_->Stop(voice);
  }
  void Pause(int voice) override {
    if (inner_) inner_->Pause(voice);
  }
  void Resume(int voice) override {
    if (inner_) inner_->Resume(voice);
  }
  void SetVolume(int voice, float volume) override {
    if (inner_) inner_->SetVolume(voice, volume);
  }
  bool IsPlaying(int voice) const override { return inner_ && inner_->IsPlaying(voice); }

 private:
  Factory open_;
  std::unique_ptr<AudioBackend> inner_;
};

}  // namespace Engine
