/*
 * Runs each source's play, pause and stop states and passes the matching commands to the current
 * world's backend. Play stores the voice handle that later calls use, and Update advances the
 * clock and notices when a clip has ended. The state is tracked apart from the voice, so a source
 * still counts as playing when a silent backend returns -1.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

AudioBackend& AudioSystem::Current() {
  if (World* w = World::Current())
    if (auto* a = w->GetSystem<AudioSystem>()) return a->backend();
  static NullAudioBackend silent;
  return silent;
}

AudioSource::~AudioSource() {
  if (voice_ >= 0) AudioSystem::Current().Stop(voice_);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (voice_ >= 0) AudioSystem::Current().SetVolume(voice_, mute ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (!clip) return;
  AudioBackend& audio = AudioSystem::Current();
  // The old voice is stopped before its handle is overwritten, since nothing else here remembers
  // it.
  if (voice_ >= 0) audio.Stop(voice_);
  voice_ = audio.Play(*clip, loop, mute ? 0.0f : volume_);
  state_ = State::Playing;
  elapsed_ = 0.0f;
}

void AudioSource::Stop() {
  if (voice_ >= 0) AudioSystem::Current().Stop(voice_);
  voice_ = -1;
  state_ = State::Stopped;
  elapsed_ = 0.0f;
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  if (voice_ >= 0) AudioSystem::Current().Pause(voice_);
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  if (voice_ >= 0) AudioSystem::Current().Resume(voice_);
  state_ = State::Playing;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (state_ != State::Playing || !clip) return;
  elapsed_ += Time::unscaledDeltaTime();
  AudioBackend& audio = AudioSystem::Current();
  // With a device the channel says when it ended; without one the clip's length does.
  const bool ended = audio.isNull() ? (!loop && elapsed_ >= clip->length()) : !audio.IsPlaying(voice_);
  // Wraps a loop's position: 2.5 s into a 2 s clip reads 0.5. The length check avoids fmod by
  // zero, which gives NaN.
  if (loop && clip->length() > 0.0f) elapsed_ = std::fmod(elapsed_, clip->length());
  if (ended) {
    voice_ = -1;
    state_ = State::Stopped;
    elapsed_ = 0.0f;
  }
}

}  // namespace Engine
