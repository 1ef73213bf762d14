// Audio clips as content assets: a field std::shared_ptr<AudioClip> takes a key of a .wav file.
#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioClip.h"

namespace Engine {
namespace {

[[maybe_unused]] const bool registered = AssetLoaders::Register<AudioClip>(
    "AudioClip", {".wav"}, [](const AssetSource& source, std::string& error) {
      auto clip = AudioClip::Load(source.path);
      if (!clip) error = "'" + source.file + "' is not a readable WAV file";
      return clip;
    });

}  // namespace
}  // namespace Engine
