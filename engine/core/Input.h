#pragma once
// The primary pointer (mouse or first finger) and keys, latched once per frame.
// Hosts and tests push events between frames; the frame loop polls them in its first phase.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

enum class KeyCode : int32_t {
  None = 0,
  Escape, Space, Return, Backspace, Tab,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Pause, LeftAlt, RightAlt,
  // Game controller buttons, named by their position on the common layout (A is the lower face button).
  PadA, PadB, PadX, PadY, PadStart, PadBack, PadUp, PadDown, PadLeft, PadRight,
  Max
};

// Analogue game controller inputs: a stick's vertical axis (-1 down .. 1 up) and the triggers (0 .. 1).
enum class InputAxis : int32_t { PadLeftY = 0, PadTriggerLeft, PadTriggerRight, Max };

// One event as a host or the bot feeds it. Replays store and feed these, so every input source
// (mouse, touch, keys, wheel, pads, the window's pause and focus) is recorded by one path.
struct InputEvent {
  // Axis: the InputAxis rides in position.x.
  enum class Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp, Scroll, Axis, Pause, Focus, Count };
  Kind kind = Kind::Move;
  KeyCode key = KeyCode::None;
  Vector2 position{0.0f};
  float value = 0.0f;  // scroll lines; Pause / Focus: 1 on, 0 off
};

class InputState {
 public:
  using Event = InputEvent;
  using Kind = InputEvent::Kind;
  // What the last poll left latched (what a frame inherits from the frames before it).
  struct Latched {
    bool pointerHeld = false;
    Vector2 pointerPosition{0.0f};
    std::bitset<static_cast<size_t>(KeyCode::Max)> keys;
    std::array<float, static_cast<size_t>(InputAxis::Max)> axes{};
  };

  // Event feed (pixels, origin at the bottom left).
  void PushPointerDown(Vector2 position);
  void PushPointerMove(Vector2 position);
  void PushPointerUp(Vector2 position);
  void PushKeyDown(KeyCode key);
  void PushKeyUp(KeyCode key);
  void PushScroll(float dy);
  // A new resting value of an analogue input; it holds until the next one.
  void PushAxis(InputAxis axis, float value);
  // The window went to the background (or came back) / lost (or got) focus; delivered to the
  // application at the next poll.
  void PushPause(bool paused);
  void PushFocus(bool focused);
  void Push(const InputEvent& e) { pending_.push_back(e); }
  void Clear();

  // Events received since the last poll, in order.
  const std::vector<InputEvent>& pending() const { return pending_; }
  void DropPending() { pending_.clear(); }
  Latched latched() const;
  void Restore(const Latched& l);

  // Latches the events received since the last poll into this frame's state.
  void Poll();

  bool pointerDown() const { return pointerDown_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerUp() const { return pointerUp_; }
  Vector2 pointerPosition() const { return pointerPosition_; }
  float scrollDelta() const { return scrollDelta_; }
  bool key(KeyCode k) const { return keysHeld_[Index(k)]; }
  bool keyDown(KeyCode k) const { return keysDown_[Index(k)]; }
  bool keyUp(KeyCode k) const { return keysUp_[Index(k)]; }
  bool anyKeyDown() const { return keysDown_.any() || pointerDown_; }
  float axis(InputAxis a) const { return axes_[static_cast<size_t>(a)]; }

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  std::vector<Event> pending_;
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  bool rawHeld_ = false;
  Vector2 pointerPosition_{0.0f};
  float scrollDelta_ = 0.0f;
  float axes_[static_cast<size_t>(InputAxis::Max)] = {};
  std::bitset<static_cast<size_t>(KeyCode::Max)> keysHeld_, keysDown_, keysUp_, rawKeys_;
};

// Read access for game code, in the familiar shape: button 0 is the primary pointer.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static float mouseScrollDelta();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  static float GetAxis(InputAxis axis);
  // 1 while the primary pointer is held, else 0 (only the primary pointer is tracked).
  static int touchCount();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace Engine
