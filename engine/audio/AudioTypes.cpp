// Audio content: the AudioSource's serialized fields and WAV clips as an asset kind.
#include "engine/assets/Registration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

namespace {

// A failed load is reported twice over: a null clip and a text in error naming the source file.
std::shared_ptr<AudioClip> LoadClip(const AssetSource& src, std::string& error) {
  auto clip = AudioClip::Load(src.path);
  if (!clip) error = src.file + ": not a readable WAV file";
  return clip;
}

bool Register() {
  AssetLoaders::Register<AudioClip>("AudioClip", {".wav"}, LoadClip);
  RegisterComponent<AudioSource>("AudioSource", [](auto& b, TypeInfo&) {
    b.Field("clip", &AudioSource::clip);
    b.Field("loop", &AudioSource::loop);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Field("mute", &AudioSource::mute);
    // Volume goes through its accessors because volume_ is private, and SetVolume clamps it, so
    // 1.5 in content is stored as 1.0.
    b.template Property<float>(
        "volume", [](const AudioSource& s) { return s.volume(); },
        [](AudioSource& s, const float& v) { s.SetVolume(v); });
  });
  return true;
}

// Initialising this constant is what runs Register; the value itself is not read.
[[maybe_unused]] const bool registered = Register();

}  // namespace

}  // namespace Engine
