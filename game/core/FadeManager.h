#pragma once
// A full-screen black or white overlay that fades in (opaque to clear) or out (clear to opaque),
// drawn in the engine's immediate overlay. Fades run on game time, and on real time while the game
// is paused at time scale 0, so a fade can always finish.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/foundation/Singleton.h"

namespace Engine {
class Texture;
}

namespace Frostline::Core {

class FadeManager : public Singleton<FadeManager> {
 public:
  static constexpr std::string_view SingletonName = "FadeManager";

  enum class Fade : int32_t { None = 0, FadeIn = 1, FadeOut = 2, Max = 3 };

  void BlackIn(float sec, std::function<void()> callback = {});
  void BlackOut(float sec, std::function<void()> callback = {});
  void WhiteIn(float sec, std::function<void()> callback = {});
  void WhiteOut(float sec, std::function<void()> callback = {});

  float FadeAlpha() const { return _FadeAlpha; }
  bool IsFading() const { return _IsFading; }
  Fade FadeState() const { return _FadeState; }
  float Grey() const { return _Color; }

 protected:
  void Awake() override;
  void Update() override;
  void OnGUI() override;

 private:
  void Begin(Fade state, float sec, std::function<void()> callback);

  std::shared_ptr<Engine::Texture> _Texture;
  float _FadeAlpha = 0.0f;
  bool _IsFading = false;
  Fade _FadeState = Fade::None;
  float _FadeSecMax = 0.0f;
  float _FadeSec = 0.0f;
  std::function<void()> _CallbackFinished;
  float _Color = 0.0f;
  // Bumped by every fade start, so a callback that starts a new fade keeps it.
  uint32_t generation_ = 0;
};

}  // namespace Frostline::Core
