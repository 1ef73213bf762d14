#pragma once
// A number counting up from one value to another over a time, after a wait. Counters advance it
// each frame and show what it reports.

#include <algorithm>
#include <cmath>

namespace Frostline::App::Game::Money {

class CountUp {
 public:
  void Start(int from, int to, float delay, float length) {
    from_ = from;
    to_ = to;
    delay_ = std::max(delay, 0.0f);
    length_ = std::max(length, 0.0f);
    elapsed_ = 0.0f;
    running_ = true;
  }
  void Cancel() { running_ = false; }
  bool running() const { return running_; }
  // Seconds left before the count starts moving (0 once it moves).
  float remainingDelay() const { return running_ ? delay_ : 0.0f; }

  // Advances by dt; while counting, `shown` becomes ceil of the value reached (the target at the
  // end). True when `shown` was written.
  bool Advance(float dt, int& shown) {
    if (!running_) return false;
    if (delay_ > 0.0f) {
      delay_ -= dt;
      if (delay_ > 0.0f) return false;
      dt = -delay_;
      delay_ = 0.0f;
    }
    elapsed_ += dt;
    if (elapsed_ >= length_) {
      running_ = false;
      shown = to_;
      return true;
    }
    const float v = static_cast<float>(from_) + static_cast<float>(to_ - from_) * (elapsed_ / length_);
    shown = static_cast<int>(std::ceil(v));
    return true;
  }

 private:
  int from_ = 0, to_ = 0;
  float delay_ = 0.0f, length_ = 0.0f, elapsed_ = 0.0f;
  bool running_ = false;
};

}  // namespace Frostline::App::Game::Money
