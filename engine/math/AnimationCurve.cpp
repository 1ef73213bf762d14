/*
 * Builds, edits and samples a keyframe curve. Everything rests on keys_ staying sorted by time:
 * SetKeys sorts, AddKey inserts at the right place, and MoveKey takes a key out and puts it back
 * through AddKey. Evaluate needs that order for its binary search, then blends the two surrounding
 * keys by their stored tangents.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Slope(const Keyframe& a, const Keyframe& b) {
  const float dt = b.time - a.time;
  return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve::AnimationCurve(const std::vector<std::pair<float, float>>& points, TangentMode mode) {
  keys_.reserve(points.size());
  for (const auto& [t, v] : points) keys_.emplace_back(t, v);
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
  SetTangents(mode);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, TangentMode::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Both tangents default to zero, so the curve leaves and arrives flat: going from 0 to 1, a
  // quarter of the time gives 0.15625.
  return AnimationCurve(std::vector<Keyframe>{Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve(std::vector<Keyframe>{Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

void AnimationCurve::SetTangents(TangentMode mode) {
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    Keyframe& k = keys_[i];
    if (mode == TangentMode::Linear) {
      // The first key has no segment behind it and borrows the one ahead; a lone key gets 0.
      const float before = i > 0 ? Slope(keys_[i - 1], k) : (i + 1 < n ? Slope(k, keys_[i + 1]) : 0.0f);
      const float after = i + 1 < n ? Slope(k, keys_[i + 1]) : before;
      k.inTangent = before;
      k.outTangent = after;
    } else {
      // Interior keys take the slope through both neighbours; the ends stay flat.
      const float s = (i > 0 && i + 1 < n) ? Slope(keys_[i - 1], keys_[i + 1]) : 0.0f;
      k.inTangent = s;
      k.outTangent = s;
    }
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment starts one before it.
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  // Needs the end checks above: a time before the first key would leave no key at it - 1.
  const Keyframe& k0 = *(it - 1);
  const Keyframe& k1 = *it;
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // Holds the left value right up to k1's time; blending an infinite slope would give infinity or
  // NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped
  const float u = (time - k0.time) / dt;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  // Tangents are per unit of time, so dt rescales them to u. Keys (0, 0) and (2, 4) with slopes of
  // 2 give 0.5 + 2 - 0.5 = 2 at time 1.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto index = it - keys_.begin();
  keys_.insert(it, key);
  return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // Checked before the erase, so a refusal leaves the curve untouched; the key's own time is no
  // clash.
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return -1;
  }
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace Engine
