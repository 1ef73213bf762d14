#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the fraction of the way travelled.
// Back eases overshoot by `overshoot` (1.70158 gives the classic 10 % overshoot); Shake wobbles
// around the end value with a decaying swing and lands on it.

#include <cstdint>

namespace Engine {

enum class Ease : int32_t {
  Unset = 0,  // the tween system's default ease
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Shake,
  Max
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction for progress t (t is clamped to [0, 1]).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace Engine
