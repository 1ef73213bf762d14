/*
 * Start looks up the gesture interfaces on each referenced object and subscribes a handler to
 * those it finds; a missing reference or component just leaves its gesture out. Handlers move a
 * transform directly, edit the trail's points, or set a timer or flag, and report recognised
 * gestures through Note. Update turns the timers into button scale, trail alpha and star rotation.
 * OnGUI draws the lines Note has kept.
 */
#include "game/samples/GestureBoard.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/LineRenderer.h"
#include "game/actor/IObservableDrag.h"
#include "game/actor/touch/IObservableDoubleClick.h"
#include "game/actor/touch/IObservableDoubleTouch.h"
#include "game/actor/touch/IObservableLongTap.h"
#include "game/actor/touch/IObservableSwipe.h"
#include "game/actor/touch/IObservableTouch.h"

FL_TYPE(Frostline::Sample::GestureBoard)

namespace Frostline::Sample {

using namespace Frostline::Touch;
using Engine::Vector3;

namespace {

// Pixel positions are rounded to whole numbers and drop z: "Tap" at (120.4, 33.6) becomes "Tap at
// (120, 34) px". snprintf cuts a text too long for the buffer instead of writing past it.
std::string At(const char* what, const Vector3& p, bool pixels) {
  char buf[96];
  if (pixels) {
    std::snprintf(buf, sizeof buf, "%s at (%.0f, %.0f) px", what, p.x, p.y);
  } else {
    std::snprintf(buf, sizeof buf, "%s at (%.2f, %.2f, %.2f)", what, p.x, p.y, p.z);
  }
  return buf;
}

// Null when the reference is empty or its object lacks the interface, so callers need a single
// test for both.
template <class I>
I* Find(const Engine::Ref<Engine::Transform>& t) {
  return t.Get() ? t->gameObject()->GetComponent<I>() : nullptr;
}

}  // namespace

// The log line is built before the move empties the string. The number comes from a running count
// and not from the list's size, so after ten notes the list shows 2 to 10.
void GestureBoard::Note(std::string line) {
  Engine::Log::Info("gesture: " + line);
  lines_.push_back(std::to_string(++count_) + ". " + std::move(line));
  while (lines_.size() > MaxLines) lines_.pop_front();
}

// The handlers capture this, so each subscription is tied to the board with AddTo and must not
// outlive it.
void GestureBoard::Start() {
  if (auto* start = Find<IObservableDragStart>(_Puck)) {
    start->OnDragStart().Subscribe([this](const Vector3& p) { Note(At("Drag2D start", p, false)); }).AddTo(*this);
  }
  if (auto* drag = Find<IObservableDrag>(_Puck)) {
    drag->OnDrag()
        .Subscribe([this](const Vector3& p) {
          // Takes x and y from the drag but keeps the puck's own z, so dragging does not change
          // its depth.
          if (Engine::Transform* puck = _Puck.Get()) puck->SetPosition({p.x, p.y, puck->position().z});
        })
        .AddTo(*this);
  }
  if (auto* end = Find<IObservableDragEnd>(_Puck)) {
    end->OnDragEnd().Subscribe([this](const Vector3& p) { Note(At("Drag2D end", p, false)); }).AddTo(*this);
  }
  if (auto* up = Find<IObservableTouchUp>(_Button)) {
    up->OnTouchUp()
        .Subscribe([this](const Vector3& p) {
          // Update adds half of this to the scale, so the button jumps to about 1.2 and shrinks
          // back over 0.4 seconds.
          buttonFlash_ = 0.4f;
          Note(At("Touch2D up", p, false));
        })
        .AddTo(*this);
  }
  if (auto* down = Find<IObservableTouchDown>(_Button)) {
    // A press gives a smaller flash, and the max keeps it from cutting short a longer one still
    // running from the last release.
    down->OnTouchDown().Subscribe([this](const Vector3&) { buttonFlash_ = std::max(buttonFlash_, 0.1f); }).AddTo(*this);
  }
  if (auto* dd = Find<IObservableDoubleTouchDown>(_Star)) {
    dd->OnDoubleTouchDown()
        .Subscribe([this](const Vector3& p) {
          // Added and not assigned, so a second double tap during a spin queues another full turn.
          starSpin_ += 360.0f;
          Note(At("DoubleTouch2D down", p, false));
        })
        .AddTo(*this);
  }
  if (auto* du = Find<IObservableDoubleTouchUp>(_Star)) {
    du->OnDoubleTouchUp().Subscribe([this](const Vector3&) { Note("DoubleTouch2D up"); }).AddTo(*this);
  }
  if (auto* plane = Find<IObservableDrag>(_PlaneDrag)) {
    plane->OnDrag()
        .Subscribe([this](const Vector3& p) {
          // Unlike the puck, the marker takes all three coordinates of the drag point.
          if (Engine::Transform* m = _Marker.Get()) m->SetPosition(p);
        })
        .AddTo(*this);
  }
  auto* line = _Trail.Get() ? _Trail->gameObject()->GetComponent<Engine::LineRenderer>() : nullptr;
  if (auto* start = Find<IObservableDragStart>(_Trail); start && line) {
    start->OnDragStart()
        .Subscribe([this, line](const Vector3& p) {
          // A new drag discards the old trail and starts from a single point; the fade goes back
          // to full at the same time.
          line->positions.assign(1, {p.x, p.y, 0.5f});
          trailFade_ = 1.0f;
        })
        .AddTo(*this);
  }
  if (auto* drag = Find<IObservableDrag>(_Trail); drag && line) {
    drag->OnDrag()
        .Subscribe([line](const Vector3& p) {
          line->positions.push_back({p.x, p.y, 0.5f});
          // Keeps the newest 48 points: the 49th pushes out the oldest, at the front, so the tail
          // follows the finger.
          if (line->positions.size() > 48) line->positions.erase(line->positions.begin());
        })
        .AddTo(*this);
  }
  // The screen-wide gestures sit on the board's own object.
  Engine::GameObject& self = *gameObject();
  if (auto* dc = self.GetComponent<IObservableDoubleClickDown>()) {
    dc->OnDoubleClickDown().Subscribe([this](const Vector3& p) { Note(At("DoubleClick down", p, true)); }).AddTo(*this);
  }
  if (auto* lt = self.GetComponent<IObservableLongTap>()) {
    lt->OnLongTap()
        .Subscribe([this](const Vector3& p) {
          // Sent every frame while held: noted once a press.
          if (longTapNoted_) return;
          longTapNoted_ = true;
          Note(At("LongTap", p, true));
        })
        .AddTo(*this);
  }
  if (auto* l = self.GetComponent<IObservableSwipeLeft>()) {
    l->OnSwipeLeft().Subscribe([this] { Note("Swipe left"); }).AddTo(*this);
  }
  if (auto* r = self.GetComponent<IObservableSwipeRight>()) {
    r->OnSwipeRight().Subscribe([this] { Note("Swipe right"); }).AddTo(*this);
  }
  if (auto* u = self.GetComponent<IObservableSwipeUp>()) {
    u->OnSwipeUp().Subscribe([this] { Note("Swipe up"); }).AddTo(*this);
  }
  if (auto* d = self.GetComponent<IObservableSwipeDown>()) {
    d->OnSwipeDown().Subscribe([this] { Note("Swipe down"); }).AddTo(*this);
  }
  if (auto* tap = self.GetComponent<IObservableTouchUp>()) {
    tap->OnTouchUp().Subscribe([this](const Vector3& p) { Note(At("Tap", p, true)); }).AddTo(*this);
  }
}

void GestureBoard::Update() {
  const float dt = Engine::Time::deltaTime();
  // Releasing the button re-arms the long tap note, so the next press can be noted again.
  if (!Engine::Input::GetMouseButton(0)) longTapNoted_ = false;
  if (Engine::Transform* b = _Button.Get()) {
    buttonFlash_ = std::max(0.0f, buttonFlash_ - dt);
    const float s = 1.0f + 0.5f * buttonFlash_;
    b->SetLocalScale({s, s, 1.0f});
  }
  if (auto* line = _Trail.Get() ? _Trail->gameObject()->GetComponent<Engine::LineRenderer>() : nullptr) {
    // The trail stays at full strength while the button is held, then fades out in half a second.
    if (!Engine::Input::GetMouseButton(0)) trailFade_ = std::max(0.0f, trailFade_ - 2.0f * dt);
    // The line starts at its oldest point, so the lower alpha here makes the tail fainter than the
    // end at the finger.
    line->startColor.a = 0.15f * trailFade_;
    line->endColor.a = 0.9f * trailFade_;
  }
  if (Engine::Transform* s = _Star.Get()) {
    // Turns at 720 degrees per second at the most, so one queued turn takes half a second. The min
    // stops the remainder going below zero.
    const float step = std::min(starSpin_, 720.0f * dt);
    starSpin_ -= step;
    // The extra 20 degrees per second keep the star turning slowly when no spin is queued.
    s->Rotate(Vector3(0.0f, 0.0f, -(step + 20.0f * dt)));
  }
}

void GestureBoard::OnGUI() {
  Engine::Draw2D& d = Engine::Draw2D::Get();
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  // Only the height sets the scale: on a screen 2272 pixels high k is 2 and the title's size 34
  // becomes 68.
  const float k = h / 1136.0f;  // laid out for a 640 x 1136 screen
  const float panel = 330.0f * k;
  d.FillRect({0, h - panel, w, panel}, Engine::Color(0.05f, 0.08f, 0.16f, 0.78f));
  d.Label("Touch gestures", {24 * k, h - 58 * k, w - 48 * k, 50 * k}, static_cast<int>(34 * k),
          Engine::Color(1.0f, 0.86f, 0.35f, 1.0f), Engine::TextAnchor::MiddleLeft);
  // Lines run downwards from the newest kept line's oldest neighbour: y grows upwards here, so
  // each step subtracts. The ninth line sits at 92 + 8 * 26 = 300 units below the top, inside the
  // 330-unit panel; raising MaxLines means checking this again.
  float y = h - 92 * k;
  for (const std::string& line : lines_) {
    d.Label(line, {24 * k, y, w - 48 * k, 28 * k}, static_cast<int>(22 * k), Engine::Color::White(),
            Engine::TextAnchor::MiddleLeft);
    y -= 26 * k;
  }
  // Names under the objects, where the camera shows them.
  const Engine::Camera* cam = Engine::Camera::main();
  // Without a main camera there is no screen position to label, and drawing stops here, before the
  // hint at the bottom too.
  if (!cam) return;
  const struct {
    const Engine::Ref<Engine::Transform>* t;
    const char* label;
  } tags[] = {{&_Puck, "drag me"}, {&_Button, "tap me"}, {&_Star, "double-tap me"}};
  for (const auto& tag : tags) {
    if (!tag.t->Get()) continue;
    const Vector3 s = cam->WorldToScreenPoint(tag.t->Get()->position());
    // The box is 240 units wide and starts 120 to the left, which centres the name under the
    // object.
    d.Label(tag.label, {s.x - 120 * k, s.y - 105 * k, 240 * k, 30 * k}, static_cast<int>(22 * k),
            Engine::Color(0.15f, 0.2f, 0.35f, 1.0f), Engine::TextAnchor::MiddleCenter);
  }
  d.Label("swipe, long-press, double-click or tap anywhere below", {0, 40 * k, w, 30 * k}, static_cast<int>(21 * k),
          Engine::Color(0.15f, 0.2f, 0.35f, 1.0f), Engine::TextAnchor::MiddleCenter);
}

}  // namespace Frostline::Sample
