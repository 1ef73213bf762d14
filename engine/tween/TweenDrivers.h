#pragma once
// The value drivers behind the tween factories (engine/tween/Tweens.h).

#include <utility>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

class Transform;

namespace TweenLerp {
inline float At(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 At(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 At(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector4 At(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
inline Color At(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
}  // namespace TweenLerp

// Any value read and written through a getter and a setter. Without a getter the start is fixed.
// Both are kept in place (a setter of up to 96 bytes of captures), so a value tween allocates nothing.
template <class T>
class ValueDriver : public TweenDriver {
 public:
  using Getter = InlineFunction<T()>;
  using Setter = InlineFunction<void(const T&), 96>;
  ValueDriver(Getter getter, Setter setter, T to) : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
  ValueDriver(T from, T to, Setter setter) : setter_(std::move(setter)), from_(from), to_(to) {}
  void Begin() override {
    if (getter_) from_ = getter_();
  }
  void Apply(float t) override { setter_(TweenLerp::At(from_, to_, t)); }

 private:
  Getter getter_;
  Setter setter_;
  T from_{};
  T to_;
};

// Only the alpha of a colour target changes.
class AlphaDriver : public TweenDriver {
 public:
  using Getter = InlineFunction<Color()>;
  using Setter = InlineFunction<void(const Color&), 96>;
  AlphaDriver(Getter getter, Setter setter, float to) : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
  void Begin() override { from_ = getter_().a; }
  void Apply(float t) override { setter_(getter_().WithAlpha(from_ + (to_ - from_) * t)); }

 private:
  Getter getter_;
  Setter setter_;
  float from_ = 1.0f;
  float to_;
};

enum class RotateMode {
  Fast,           // each Euler angle takes the shorter way round
  FastBeyond360,  // Euler angles interpolate as given (-360 to 260 turns 620 degrees)
};

// Euler-angle rotation of a transform (world or local).
class RotateDriver : public TweenDriver {
 public:
  RotateDriver(Transform& t, Vector3 toEuler, bool local, RotateMode mode)
      : transform_(&t), to_(toEuler), local_(local), mode_(mode) {}
  void Begin() override;
  void Apply(float t) override;

 private:
  Transform* transform_;
  Vector3 from_{0.0f};
  Vector3 to_;
  Vector3 end_{0.0f};
  bool local_;
  RotateMode mode_;
};

// A smooth (Catmull-Rom) path from the start position through the points, at even speed.
class PathDriver : public TweenDriver {
 public:
  PathDriver(Transform& t, std::vector<Vector3> points, bool local, bool orient, Vector3 up);
  void Begin() override;
  void Apply(float t) override;
  // Position at fraction t of the path's length (after Begin).
  Vector3 PointAt(float t) const;

 private:
  Vector3 Segment(size_t i, float u) const;
  Transform* transform_;
  std::vector<Vector3> points_;  // start first once begun
  std::vector<float> lengths_;   // cumulative arc length at each sample
  bool local_;
  bool orient_;
  Vector3 up_;
};

// Random offsets around the start that shrink to nothing (position or Euler rotation).
class ShakeDriver : public TweenDriver {
 public:
  ShakeDriver(Transform& t, float duration, Vector3 strength, int vibrato, bool fadeOut, bool rotation);
  void Begin() override;
  void Apply(float t) override;

 private:
  Transform* transform_;
  Vector3 strength_;
  std::vector<Vector3> offsets_;
  Vector3 origin_{0.0f};
  Quaternion originRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  int steps_;
  bool fadeOut_;
  bool rotation_;
};

}  // namespace Engine
