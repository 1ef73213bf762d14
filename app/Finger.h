#pragma once
// The autoplay bot's finger: the primary pointer, fed into the world's input between frames the
// way the host feeds a mouse or a touch. At most one press or release per frame, so every press
// and every release is seen by the game as its own edge.

#include "engine/math/Math.h"

namespace Engine {
class InputState;
}

namespace Frostline {

class Finger {
 public:
  explicit Finger(Engine::InputState& input) : input_(input) {}

  bool held() const { return held_; }
  Engine::Vector2 position() const { return position_; }

  // Each call is one frame's worth of input; call at most one of them per frame (Press on a held
  // finger lifts it first, which the game sees as one frame's release and press).
  void Press(Engine::Vector2 at);
  void MoveTo(Engine::Vector2 to);
  void Release();
  // Nothing this frame (a held finger stays held where it is).
  void Hold() {}

  // A tap takes two frames: Tap() presses, and the next Step() lifts the finger.
  void Tap(Engine::Vector2 at);
  // Call once per frame before anything else: finishes a pending tap. True if it used the frame.
  bool Step();

 private:
  Engine::InputState& input_;
  Engine::Vector2 position_{0.0f};
  bool held_ = false;
  bool tapping_ = false;
};

}  // namespace Frostline
