/*
 * Fades a full-screen grey level in or out and runs a callback at the end. The entry points choose
 * the colour and Begin records the fade; Update turns elapsed time into alpha, which OnGUI draws.
 * The last alpha stays in use afterwards, so a finished BlackOut keeps the screen covered.
 */
#include "game/core/FadeManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"

namespace Frostline::Core {

void FadeManager::Awake() {
  if (!GuardDuplicate()) return;
  _Texture = Engine::Texture::White();
}

void FadeManager::BlackIn(float sec, std::function<void()> callback) {
  _Color = 0.0f;
  Begin(Fade::FadeIn, sec, std::move(callback));
}

void FadeManager::BlackOut(float sec, std::function<void()> callback) {
  _Color = 0.0f;
  Begin(Fade::FadeOut, sec, std::move(callback));
}

void FadeManager::WhiteIn(float sec, std::function<void()> callback) {
  BlackIn(sec, std::move(callback));
  // Set after the call, because BlackIn sets it to 0.
  _Color = 1.0f;
}

void FadeManager::WhiteOut(float sec, std::function<void()> callback) {
  BlackOut(sec, std::move(callback));
  _Color = 1.0f;
}

void FadeManager::Begin(Fade state, float sec, std::function<void()> callback) {
  // The same fade already done: nothing to run again.
  if (_FadeState == state && !_IsFading) {
    if (callback) callback();
    return;
  }
  _FadeState = state;
  _FadeSecMax = sec;
  _FadeSec = 0.0f;
  _CallbackFinished = std::move(callback);
  _IsFading = true;
  ++generation_;
}

void FadeManager::Update() {
  if (_FadeState == Fade::FadeIn || _FadeState == Fade::FadeOut) {
    // Scaled time stands still at scale 0, so unscaled time lets a fade finish during a pause.
    const float dt =
        Engine::Time::timeScale() > 0.0f ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime();
    _FadeSec += dt;
    const float t = _FadeSecMax > 0.0f ? std::clamp(_FadeSec / _FadeSecMax, 0.0f, 1.0f) : 1.0f;
    // After 0.5 of 2 seconds t is 0.25, so FadeIn has alpha 0.75 and FadeOut 0.25.
    _FadeAlpha = _FadeState == Fade::FadeIn ? 1.0f - t : t;
  }
  if (_FadeSec >= _FadeSecMax) {
    _IsFading = false;
    if (_CallbackFinished) {
      const uint32_t before = generation_;
      // The callback may begin another fade and replace _CallbackFinished, so a copy runs, and the
      // member is cleared only if generation_ shows no new fade.
      auto callback = _CallbackFinished;
      callback();
      if (generation_ == before) _CallbackFinished = nullptr;
    }
  }
}

void FadeManager::OnGUI() {
  if (_FadeState == Fade::None) return;
  const Engine::Rect screen{0.0f, 0.0f, static_cast<float>(Engine::Screen::width()),
                            static_cast<float>(Engine::Screen::height())};
  Engine::Draw2D::Get().DrawTexture(_Texture, screen, Engine::Color(_Color, _Color, _Color, _FadeAlpha));
}

}  // namespace Frostline::Core
