#pragma once
// Told when a tween it is chained to completes.

namespace Frostline::Utility::Tween {

class ITweenCompleted {
 public:
  virtual ~ITweenCompleted() = default;
  virtual void Call() = 0;
};

}  // namespace Frostline::Utility::Tween
