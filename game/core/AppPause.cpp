#include "game/core/AppPause.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyBindings.h"
#include "engine/render/Draw2D.h"
#include "game/core/GameController.h"
#include "game/core/TextData.h"
#include "game/core/TimeController.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Manager::AppPause)

namespace Frostline::App::Manager {

// The controller comes up now: one made during a pause would reset the time scale when it starts.
void AppPause::Start() { (void)Instance::time(); }

void AppPause::Update() {
  if (!Engine::KeyBindings::Down(Engine::KeyAction::Pause)) return;
  const GameController* game = Instance::game();
  SetPlayerPause(!player_ && game && game->IsStatus(GameStatus::Play));
}

void AppPause::SetPlayerPause(bool on) {
  GameController* game = Instance::game();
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
  if (!time) return;
  paused_ = want;
  if (paused_) {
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
  const float x0 = (w - 640.0f * s) * 0.5f, y0 = (h - 1136.0f * s) * 0.5f;
  auto box = [&](float x, float y, float bw, float bh) { return Rect{x0 + x * s, y0 + y * s, bw * s, bh * s}; };
  auto px = [&](float size) { return std::max(8, static_cast<int>(size * s)); };
  d.FillRect({0, 0, w, h}, Engine::Color(0.02f, 0.05f, 0.12f, 0.6f));
  d.FillRect(box(70, 430, 500, 330), Engine::Color(0.08f, 0.2f, 0.42f, 0.92f));
  d.FillRect(box(70, 754, 500, 6), Engine::Color(0.5f, 0.85f, 1.0f, 1.0f));
  d.Label(Utility::TextData::Get("Pause_Title"), box(70, 640, 500, 100), px(76), Engine::Color::White(),
          Engine::TextAnchor::MiddleCenter);
  if (player_) {
    d.Label(Utility::TextData::Get("Pause_Hint"), box(70, 580, 500, 50), px(26),
            Engine::Color(0.8f, 0.92f, 1.0f, 1.0f), Engine::TextAnchor::MiddleCenter);
    if (d.Button(Utility::TextData::Get("Pause_Resume"), box(170, 460, 300, 90), px(40))) SetPlayerPause(false);
  } else {
    d.Label(Utility::TextData::Get("Pause_Away"), box(70, 520, 500, 80), px(26),
            Engine::Color(0.8f, 0.92f, 1.0f, 1.0f), Engine::TextAnchor::MiddleCenter);
  }
}

void AppPause::OnDestroy() {
  // A scene change while paused must not leave the next scene frozen.
  if (player_) {
    player_ = false;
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
