#pragma once
// Owns the world's audio backend. Without an AudioSystem, sources use a silent backend.

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace Engine {

class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>())
      : System(900), backend_(std::move(backend)) {}
  AudioBackend& backend() { return *backend_; }
  // The current world's backend, or a shared silent one.
  static AudioBackend& Current();

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace Engine
