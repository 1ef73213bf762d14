/*
 * Evaluate clamps progress and passes it through one closed formula per curve, keeping no state
 * between calls. Most in-out curves play a half-size "in" curve up to t = 0.5 and its mirror image
 * after it, so both halves meet at 0.5. The bounce curves are all built from OutBounce by flipping
 * or halving its input and output. The parameter s affects the Back curves alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

namespace {
// Four parabolas of equal steepness that meet at height 1, where the value "hits the floor".
// Expects t in [0, 1].
float OutBounce(float t) {
  const float n = 7.5625f;
  const float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // Moves t to the middle of this arc, where the curve dips to 0.75. At its end, t = 2 / 2.75,
    // the square term is 0.25 and the sum is 1 again.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t, float s) {
  // The formulas rely on this range: the circular curves would take the root of a negative number
  // beyond it.
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  constexpr float hp = kPi * 0.5f;
  switch (ease) {
    // Unset is linear here; TweenSystem swaps in its default ease before calling.
    case Ease::Unset:
    case Ease::Linear:
    case Ease::Max:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * hp);
    case Ease::OutSine:
      return std::sin(t * hp);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // The halves mirror each other: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
    case Ease::InExpo:
      // The power is about 0.001 at t = 0, so the start is pinned to land exactly on 0.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    case Ease::InElastic: {
      // The ends are returned directly because the decaying sine does not vanish exactly there.
      if (t == 0.0f || t == 1.0f) return t;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    }
    case Ease::OutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      // The sine repeats every 0.3 of t and swings past the end value: t = 0.15 gives about 1.35.
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      const float c = 2.0f * kPi / 4.5f;
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                 : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), about 0.63 for the default s, so the value first pulls
      // back behind its start.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so s is enlarged to keep the overshoot visible; the
      // default becomes about 2.59.
      const float s2 = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    case Ease::InBounce:
      // OutBounce turned around in both time and value.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    // The swing can go far beyond the end: at t = 1/6 the cosine is -1 and the result about 1.83.
    case Ease::Shake:
      // Three swings through the end value, shrinking to nothing at t = 1.
      return 1.0f - (1.0f - t) * std::cos(t * 6.0f * kPi);
  }
  // Reached for values outside the enumerators, which are treated as linear.
  return t;
}

}  // namespace Engine
