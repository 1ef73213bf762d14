/*
 * Queues input events as they are pushed and folds them, in arrival order, into one frame's state
 * when Poll runs. Two layers are kept: the raw held flags follow the event stream, while the
 * published held flags and the down/up edges are what readers see. Each Poll wipes the previous
 * edges and scroll first, so an edge lasts from one Poll to the next. The static Input readers
 * take their answers from the current world's state, or from an idle fallback when there is no
 * world.
 */
#include "engine/core/Input.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace Engine {

void InputState::PushPointerDown(Vector2 position) { pending_.push_back({Kind::Down, KeyCode::None, position, 0}); }
void InputState::PushPointerMove(Vector2 position) { pending_.push_back({Kind::Move, KeyCode::None, position, 0}); }
void InputState::PushPointerUp(Vector2 position) { pending_.push_back({Kind::Up, KeyCode::None, position, 0}); }
void InputState::PushKeyDown(KeyCode key) { pending_.push_back({Kind::KeyDown, key, {}, 0}); }
void InputState::PushKeyUp(KeyCode key) { pending_.push_back({Kind::KeyUp, key, {}, 0}); }
void InputState::PushScroll(float dy) { pending_.push_back({Kind::Scroll, KeyCode::None, {}, dy}); }
void InputState::PushAxis(InputAxis axis, float value) {
  // The axis rides in the position's x, so the event stays one small record.
  pending_.push_back({Kind::Axis, KeyCode::None, Vector2(static_cast<float>(axis), 0.0f), value});
}

void InputState::PushPause(bool paused) { pending_.push_back({Kind::Pause, KeyCode::None, {}, paused ? 1.0f : 0.0f}); }
void InputState::PushFocus(bool focused) { pending_.push_back({Kind::Focus, KeyCode::None, {}, focused ? 1.0f : 0.0f}); }

// Saves the raw held flags, not the published ones: after a press and release in one frame
// pointerHeld_ is true but rawHeld_ is false, and the next frame must not inherit a held pointer.
InputState::Latched InputState::latched() const {
  Latched l{rawHeld_, pointerPosition_, rawKeys_, {}};
  for (size_t i = 0; i < l.axes.size(); ++i) l.axes[i] = axes_[i];
  return l;
}

// Sets raw and published flags alike and drops queued events and edges, so a key restored as held
// raises no new down edge when another KeyDown arrives for it.
void InputState::Restore(const Latched& l) {
  for (size_t i = 0; i < l.axes.size(); ++i) axes_[i] = l.axes[i];
  pending_.clear();
  rawHeld_ = pointerHeld_ = l.pointerHeld;
  pointerDown_ = pointerUp_ = false;
  pointerPosition_ = l.pointerPosition;
  scrollDelta_ = 0.0f;
  rawKeys_ = keysHeld_ = l.keys;
  keysDown_.reset();
  keysUp_.reset();
}

// The pointer position is kept; everything else returns to rest.
void InputState::Clear() {
  pending_.clear();
  pointerDown_ = pointerHeld_ = pointerUp_ = rawHeld_ = false;
  scrollDelta_ = 0.0f;
  for (float& a : axes_) a = 0.0f;
  keysHeld_.reset();
  keysDown_.reset();
  keysUp_.reset();
  rawKeys_.reset();
}

void InputState::Poll() {
  pointerDown_ = false;
  pointerUp_ = false;
  scrollDelta_ = 0.0f;
  keysDown_.reset();
  keysUp_.reset();
  // By index: a pause or focus notice runs game code, which could feed more events.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied, because an event pushed by a notice below can reallocate pending_ and would leave a
    // reference dangling.
    const Event e = pending_[i];
    switch (e.kind) {
      case Kind::Down:
        // A second Down without an Up between them moves the pointer but raises no new edge.
        if (!rawHeld_) pointerDown_ = true;
        rawHeld_ = true;
        pointerPosition_ = e.position;
        break;
      case Kind::Move:
        pointerPosition_ = e.position;
        break;
      case Kind::Up:
        // An Up with no press before it raises no edge, though its position still counts.
        if (rawHeld_) pointerUp_ = true;
        rawHeld_ = false;
        pointerPosition_ = e.position;
        break;
      case Kind::KeyDown:
        // Repeated KeyDown events for a key already held leave keysDown_ unset, so a press is
        // reported once.
        if (!rawKeys_[Index(e.key)]) keysDown_.set(Index(e.key));
        rawKeys_.set(Index(e.key));
        break;
      case Kind::KeyUp:
        if (rawKeys_[Index(e.key)]) keysUp_.set(Index(e.key));
        rawKeys_.reset(Index(e.key));
        break;
      case Kind::Scroll:
        // Adds up within the frame: events of 1 and 0.5 read as 1.5.
        scrollDelta_ += e.value;
        break;
      case Kind::Axis:
        // Checked as a float first: a replay file's number must not reach the cast out of range.
        if (e.position.x >= 0.0f && e.position.x < static_cast<float>(InputAxis::Max)) {
          // The cast truncates, so 1.0 selects PadTriggerLeft; NaN fails both comparisons and is
          // dropped.
          axes_[static_cast<size_t>(e.position.x)] = e.value;
        }
        break;
      case Kind::Pause:
        // Delivered mid-loop: edges from earlier events are already visible to the callee, but the
        // published held flags are still those of the last poll.
        Application::NotifyPause(e.value != 0.0f);
        break;
      case Kind::Focus:
        Application::NotifyFocus(e.value != 0.0f);
        break;
      case Kind::Count:
        break;
    }
  }
  // Only cleared after the loop, so events pushed during a notice are handled in this same poll.
  pending_.clear();
  // A press released within the same frame still counts as held for that frame.
  pointerHeld_ = rawHeld_ || (pointerDown_ && pointerUp_);
  // Adding keysDown_ gives keys the same rule: one pressed and released within the frame reads as
  // held until the next poll.
  keysHeld_ = rawKeys_ | keysDown_;
}

namespace {
// Nothing pushes events here, so reads without a world give unpressed keys and zero axes.
InputState g_noWorldInput;
bool g_multiTouch = false;
InputState& In() {
  World* w = World::Current();
  return w ? w->input() : g_noWorldInput;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && In().pointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && In().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && In().pointerUp(); }
Vector3 Input::mousePosition() {
  const Vector2 p = In().pointerPosition();
  return Vector3(p.x, p.y, 0.0f);
}
float Input::mouseScrollDelta() { return In().scrollDelta(); }
bool Input::GetKey(KeyCode key) { return In().key(key); }
bool Input::GetKeyDown(KeyCode key) { return In().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return In().keyUp(key); }
bool Input::anyKeyDown() { return In().anyKeyDown(); }
float Input::GetAxis(InputAxis axis) { return In().axis(axis); }
int Input::touchCount() { return In().pointerHeld() ? 1 : 0; }
bool Input::multiTouchEnabled() { return g_multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { g_multiTouch = enabled; }

}  // namespace Engine
