/*
 * Freezes game time while at least one of three causes holds: lost focus, minimising or the
 * player's own pause. Each cause has its own flag, and whoever changes one calls Apply, which
 * compares the combined wish with paused_ and turns to the TimeController only when they differ.
 * Overlapping causes therefore make one freeze and one restore. OnGUI draws the overlay from
 * paused_ and can end the player's pause itself; OnDestroy undoes what is still held.
 */
#include "game/core/AppPause.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyBindings.h"
#include "engine/core/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "game/core/GameController.h"
#include "game/core/TextData.h"
#include "game/core/TimeController.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Manager::AppPause)

namespace Frostline::App::Manager {

namespace {

// A sprite drawn nine-sliced: its corners of `border` sprite pixels keep their shape at `corner`
// screen pixels, the edges and middle stretch. Without the sprite, a plain rectangle.
void DrawSliced(Engine::Draw2D& d, const Engine::Texture* tex, float border, const Engine::Rect& r, float corner,
                const Engine::Color& tint) {
  if (!tex || tex->width() <= 0 || tex->height() <= 0) {
    d.FillRect(r, tint);
    return;
  }
  // A corner may not exceed half of either side, or opposite corners would overlap. The button's
  // corner is half its height, so its middle row collapses and the loop skips empty parts.
  const float c = std::min({corner, r.width * 0.5f, r.height * 0.5f});
  const float bu = border / static_cast<float>(tex->width()), bv = border / static_cast<float>(tex->height());
  const float xs[4] = {r.x, r.x + c, r.x + r.width - c, r.x + r.width};
  const float ys[4] = {r.y, r.y + c, r.y + r.height - c, r.y + r.height};
  const float us[4] = {0.0f, bu, 1.0f - bu, 1.0f};
  const float vs[4] = {0.0f, bv, 1.0f - bv, 1.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Engine::Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (part.width <= 0.0f || part.height <= 0.0f) continue;
      d.DrawTexture(tex, part, tint, Engine::Vector4(us[i], vs[j], us[i + 1], vs[j + 1]));
    }
  }
}

std::shared_ptr<Engine::Texture> UiSprite(const char* key) {
  std::string error;
  return Engine::RenderAssets::FindTexture(key, error);
}

}  // namespace

// The controller comes up now: one made during a pause would reset the time scale when it starts.
void AppPause::Start() { (void)Instance::time(); }

void AppPause::Update() {
  if (!Engine::KeyBindings::Down(Engine::KeyAction::Pause)) return;
  const GameController* game = Instance::game();
  // Works as a toggle: while the player's pause is on this passes false and ends it; outside play
  // it also passes false, which changes nothing.
  SetPlayerPause(!player_ && game && game->IsStatus(GameStatus::Play));
}

void AppPause::SetPlayerPause(bool on) {
  GameController* game = Instance::game();
  // Dropping repeats protects coveredBefore_: a second pause would save the true set by the first,
  // and letting go would leave the stage covered.
  if (on == player_ || (on && !(game && game->IsStatus(GameStatus::Play)))) return;
  player_ = on;
  if (game) {
    if (on) coveredBefore_ = game->IsOverrideScene;
    game->IsOverrideScene = on ? true : coveredBefore_;
  }
  Apply();
}

void AppPause::OnApplicationFocus(bool focused) {
  unfocused_ = !focused;
  Apply();
}

void AppPause::OnApplicationPause(bool paused) {
  minimised_ = paused;
  Apply();
}

void AppPause::Apply() {
  const bool want = unfocused_ || minimised_ || player_;
  if (want == paused_) return;
  TimeController* time = Instance::time();
  // paused_ has not changed yet, so the next Apply call tries again.
  if (!time) return;
  paused_ = want;
  if (paused_) {
    // Both values are read before Change alters the scale. A scale of 0.5 at Default priority sets
    // resumeSlow_, and resuming asks for 0.5 again after Restore; at a scale of 1 Restore alone is
    // enough.
    resumeSlow_ = time->_Prio == TimePriority::Default && Engine::Time::timeScale() != 1.0f;
    resumeScale_ = Engine::Time::timeScale();
    time->Change(0.0f, TimePriority::Pause);
    return;
  }
  time->Restore(TimePriority::Pause);
  if (resumeSlow_) time->Change(resumeScale_, TimePriority::Default);
}

void AppPause::OnGUI() {
  if (!paused_) return;
  using Engine::Rect;
  Engine::Draw2D& d = Engine::Draw2D::Get();
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  // Laid out on the 640 x 1136 reference screen, centred and scaled to fit the window.
  const float s = std::min(w / 640.0f, h / 1136.0f);
  // In a 1280 x 1136 window s is 1 and x0 is (1280 - 640) / 2 = 320, so the spare width is split
  // evenly; y0 is 0.
  const float x0 = (w - 640.0f * s) * 0.5f, y0 = (h - 1136.0f * s) * 0.5f;
  auto box = [&](float x, float y, float bw, float bh) { return Rect{x0 + x * s, y0 + y * s, bw * s, bh * s}; };
  auto px = [&](float size) { return std::max(8, static_cast<int>(size * s)); };
  // Looked up again in each call until found; meanwhile DrawSliced falls back to a plain
  // rectangle.
  if (!panel_) panel_ = UiSprite("Assets/Textures/UI/Panel.png");
  if (!pill_) pill_ = UiSprite("Assets/Textures/UI/Pill.png");
  d.FillRect({0, 0, w, h}, Engine::Color(0.02f, 0.05f, 0.12f, 0.6f));
  // The card keeps clear of the pose slider at the right edge, so the pose in hand stays in view.
  DrawSliced(d, panel_.get(), 32.0f, box(100, 430, 440, 330), 36.0f * s, Engine::Color(0.5f, 0.85f, 1.0f, 1.0f));
  // Inset by 4 units on each side over the lighter card, whose uncovered rim shows as a border.
  DrawSliced(d, panel_.get(), 32.0f, box(104, 434, 432, 322), 33.0f * s, Engine::Color(0.08f, 0.2f, 0.42f, 1.0f));
  d.Label(Utility::TextData::Get("Pause_Title"), box(100, 640, 440, 100), px(76), Engine::Color::White(),
          Engine::TextAnchor::MiddleCenter);
  if (player_) {
    d.Label(Utility::TextData::Get("Pause_Hint"), box(100, 580, 440, 50), px(26),
            Engine::Color(0.8f, 0.92f, 1.0f, 1.0f), Engine::TextAnchor::MiddleCenter);
    const Engine::Rect button = box(180, 465, 280, 90);
    const Engine::Vector3 p = Engine::Input::mousePosition();
    const bool inside = p.x >= button.x && p.x <= button.x + button.width && p.y >= button.y &&
                        p.y <= button.y + button.height;
    const bool held = inside && Engine::Input::GetMouseButton(0);
    DrawSliced(d, pill_.get(), 31.0f, button, button.height * 0.5f,
               held ? Engine::Color(0.16f, 0.62f, 0.32f, 1.0f) : Engine::Color(0.2f, 0.78f, 0.45f, 1.0f));
    d.Label(Utility::TextData::Get("Pause_Resume"), button, px(40), Engine::Color::White(),
            Engine::TextAnchor::MiddleCenter);
    if (inside && Engine::Input::GetMouseButtonUp(0)) SetPlayerPause(false);
  } else {
    d.Label(Utility::TextData::Get("Pause_Away"), box(100, 520, 440, 80), px(24),
            Engine::Color(0.8f, 0.92f, 1.0f, 1.0f), Engine::TextAnchor::MiddleCenter);
  }
}

void AppPause::OnDestroy() {
  // A scene change while paused must not leave the next scene frozen.
  if (player_) {
    player_ = false;
    // The controller may already be gone during teardown, so IsInstance is asked before Instance
    // is used.
    if (GameController* game = GameController::IsInstance() ? Instance::game() : nullptr) {
      game->IsOverrideScene = coveredBefore_;
    }
  }
  if (!paused_) return;
  paused_ = false;
  if (TimeController* time = TimeController::IsInstance() ? Instance::time() : nullptr) {
    time->Restore(TimePriority::Pause);
  }
}

}  // namespace Frostline::App::Manager
