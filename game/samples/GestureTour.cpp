#include "game/samples/GestureTour.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

FL_TYPE(Frostline::Sample::GestureTour)

namespace Frostline::Sample {

using Engine::Vector2;

Vector2 GestureTour::ScreenOf(const Engine::Ref<Engine::Transform>& t) const {
  const Engine::Camera* cam = Engine::Camera::main();
  if (!cam || !t.Get()) return {Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f};
  const Engine::Vector3 s = cam->WorldToScreenPoint(t->position());
  return {s.x, s.y};
}

void GestureTour::Pause(int frames) {
  for (int i = 0; i < frames; ++i) script_.push_back({Touch::Wait, {}});
}

void GestureTour::Stroke(Vector2 from, Vector2 to, int frames, int holdFrames) {
  script_.push_back({Touch::Down, from});
  for (int i = 0; i < holdFrames; ++i) script_.push_back({Touch::Move, from});
  for (int i = 1; i <= frames; ++i) {
    script_.push_back({Touch::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))});
  }
  script_.push_back({Touch::Up, to});
}

void GestureTour::Tap(Vector2 at, int pauseFrames) {
  script_.push_back({Touch::Down, at});
  script_.push_back({Touch::Up, at});
  Pause(pauseFrames);
}

void GestureTour::Plan() {
  script_.clear();
  next_ = 0;
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  const Vector2 open{w * 0.5f, h * 0.16f};  // the open area at the bottom
  const Vector2 puck = ScreenOf(_Puck);
  Stroke(puck, puck + Vector2(w * 0.3f, -h * 0.08f), 40);
  Pause(20);
  Tap(ScreenOf(_Button), 30);
  Tap(ScreenOf(_Star), 8);  // two taps 0.15 s apart: a double tap
  Tap(ScreenOf(_Star), 40);
  Stroke(open + Vector2(w * 0.25f, 0), open - Vector2(w * 0.25f, 0), 10);  // a quick swipe to the left
  Pause(40);
  Stroke(open, open + Vector2(0, std::max(160.0f, h * 0.14f)), 10);  // and up, well past 100 pixels
  Pause(40);
  Stroke(open, open, 0, 80);  // held 1.3 s: a long tap
  Pause(40);
  Tap(open, 8);
  Tap(open, 40);  // a double click
  Tap(open + Vector2(w * 0.2f, 0), 30);
  // Back where it started, for the next round.
  Stroke(puck + Vector2(w * 0.3f, -h * 0.08f), puck, 30);
  Pause(90);
}

void GestureTour::Update() {
  if (stopped_) return;
  Engine::InputState& input = gameObject()->world()->input();
  // A press the tour did not make is a real finger: the tour steps aside for good.
  if (Engine::Input::GetMouseButtonDown(0) && !pushedLast_) {
    stopped_ = true;
    running_ = false;
    return;
  }
  pushedLast_ = false;
  if (!running_) {
    idle_ += Engine::Time::unscaledDeltaTime();
    if (idle_ < _IdleSeconds) return;
    running_ = true;
    Plan();
  }
  if (next_ >= script_.size()) {
    Plan();
    return;
  }
  const Touch& t = script_[next_++];
  switch (t.kind) {
    case Touch::Wait:
      break;
    case Touch::Down:
      input.PushPointerDown(t.at);
      pushedLast_ = true;
      break;
    case Touch::Move:
      input.PushPointerMove(t.at);
      break;
    case Touch::Up:
      input.PushPointerUp(t.at);
      break;
  }
}

}  // namespace Frostline::Sample
