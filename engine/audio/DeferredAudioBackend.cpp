/*
 * The first Play opens the real backend or settles on a silent one, kept from then on.
 */
#include "engine/audio/DeferredAudioBackend.h"

namespace Engine {

int DeferredAudioBackend::Play(AudioClip& clip, bool loop, float volume) {
  if (!inner_) {
    inner_ = open_ ? open_() : nullptr;
    if (!inner_) inner_ = std::make_unique<NullAudioBackend>();
  }
  return inner_->Play(clip, loop, volume);
}

}  // namespace Engine
