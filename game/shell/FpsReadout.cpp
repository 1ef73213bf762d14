/*
 * Counts frames into real-time windows and turns each finished window into one line of text, which
 * OnGUI draws while the switch is on. Counting goes on while hidden, so a recent reading is ready
 * when shown.
 */
#include "game/shell/FpsReadout.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyBindings.h"
#include "engine/render/Draw2D.h"

FL_TYPE(Frostline::App::Presenter::FpsReadout)

namespace Frostline::App::Presenter {

void FpsReadout::Update() {
  if (Engine::KeyBindings::Down(Engine::KeyAction::Fps)) shown_ = !shown_;
  const double now = Engine::Time::realtimeSinceStartup();
  if (windowStart_ < 0.0) windowStart_ = now;
  ++frames_;
  // A window ends on the first frame at or past Interval, so the time really passed is the
  // divisor: 30 frames in 0.6 s read as 50.0 FPS and 20.0 ms.
  if (const double elapsed = now - windowStart_; elapsed >= Interval) {
    fps_ = static_cast<float>(frames_ / elapsed);
    char buf[48];
    std::snprintf(buf, sizeof buf, "FPS %.1f  %.1f ms", fps_, 1000.0 * elapsed / frames_);
    text_ = buf;
    frames_ = 0;
    windowStart_ = now;
  }
}

void FpsReadout::OnGUI() {
  if (!shown_) return;
  const float h = static_cast<float>(Engine::Screen::height());
  // The tighter axis sets the scale, never below half: 1280 x 1136 gives min(2, 1) = 1.
  const float s = std::max(0.5f, std::min(static_cast<float>(Engine::Screen::width()) / 640.0f, h / 1136.0f));
  Engine::Draw2D& d = Engine::Draw2D::Get();
  // Bottom left, above the banner: the top corners belong to the coin counter and the retry button.
  const Engine::Rect box{8 * s, 110 * s, 250 * s, 40 * s};
  d.FillRect(box, Engine::Color(0, 0, 0, 0.55f));
  d.Label(text_, {box.x + 10 * s, box.y, box.width - 10 * s, box.height}, std::max(10, static_cast<int>(24 * s)),
          Engine::Color(0.6f, 1.0f, 0.6f, 1.0f), Engine::TextAnchor::MiddleLeft);
}

}  // namespace Frostline::App::Presenter
