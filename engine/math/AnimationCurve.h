#pragma once
// A scalar curve of keyframes with in/out tangents, evaluated as cubic Hermite segments.
// Tangents are slopes (dvalue / dtime). Outside the key range the curve holds its end values.

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; infinite makes the segment a step

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
      : time(t), value(v), inTangent(in), outTangent(out) {}
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  enum class TangentMode { Smooth, Linear };

  AnimationCurve() = default;
  // Keys as given (sorted by time here).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Keys from (time, value) pairs with automatic tangents: Smooth uses the slope between the two
  // neighbours (flat at both ends), Linear the slope of the adjacent segments.
  AnimationCurve(const std::vector<std::pair<float, float>>& points, TangentMode mode);
  AnimationCurve(std::initializer_list<std::pair<float, float>> points,
                 TangentMode mode = TangentMode::Smooth)
      : AnimationCurve(std::vector<std::pair<float, float>>(points), mode) {}

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Value at `time`; 0 for an empty curve. Never allocates.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  // Number of keys.
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }
  // Time of the first / last key (0 when empty); the last is the curve's duration for most uses.
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Inserts a key in time order; returns its index, or -1 if a key already has that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces key `index`; returns its new index (or -1, unchanged, if another key has that time).
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void SetKeys(std::vector<Keyframe> keys);
  // Recomputes the tangents of every key from its values.
  void SetTangents(TangentMode mode);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
