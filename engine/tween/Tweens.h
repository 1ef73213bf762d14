#pragma once
// Tween factories. Each starts a tween on the current world's tween service and returns its
// handle for settings (engine/tween/Tween.h). Start values are read when the tween starts (after
// its delay). Transform tweens use the transform as target and link: they die silently with it.
//
// Index: generic values (To, Value), transform (Move*, LocalMove*, Scale, Rotate, LocalRotate,
// Path), colour (Alpha, ColorTo), shake (ShakePosition, ShakeRotation), killing.

#include <type_traits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDrivers.h"
#include "engine/tween/TweenSystem.h"

namespace Engine::Tweens {

// --- Generic values -----------------------------------------------------------------------------
// From the getter's value at start to `to` (float, Vector2, Vector3, Vector4, Color).
// T comes from `to`, so plain lambdas work: To([&] { return v; }, [&](const float& x) { v = x; }, 1.0f,
// 0.5f).
template <class T>
Tween To(typename ValueDriver<std::type_identity_t<T>>::Getter getter,
         typename ValueDriver<std::type_identity_t<T>>::Setter setter, T to, float duration) {
  return TweenSystem::Get().Emplace<ValueDriver<T>>(duration, std::move(getter), std::move(setter), to);
}
// From `from` to `to`, handing each value to `onValue`.
template <class T>
Tween Value(T from, std::type_identity_t<T> to, float duration,
            typename ValueDriver<std::type_identity_t<T>>::Setter onValue) {
  return TweenSystem::Get().Emplace<ValueDriver<T>>(duration, from, to, std::move(onValue));
}

// --- Transform ----------------------------------------------------------------------------------
namespace Detail {
inline Tween Bind(Tween t, Transform& tr) {
  t.SetTarget(&tr).SetLink(tr);
  return t;
}
template <class Get, class Set>
Tween Vec3(Transform& tr, Get get, Set set, Vector3 to, float duration) {
  Transform* p = &tr;
  return Bind(
      To<Vector3>([p, get] { return get(*p); }, [p, set](const Vector3& v) { set(*p, v); }, to, duration),
      tr);
}
template <class Get, class Set>
Tween Axis(Transform& tr, Get get, Set set, int axis, float to, float duration) {
  Transform* p = &tr;
  return Bind(To<float>([p, get, axis] { return get(*p)[axis]; },
                        [p, get, set, axis](const float& v) {
                          Vector3 cur = get(*p);
                          cur[axis] = v;
                          set(*p, cur);
                        },
                        to, duration),
              tr);
}
inline Vector3 Pos(const Transform& t) { return t.position(); }
inline void SetPos(Transform& t, const Vector3& v) { t.SetPosition(v); }
inline Vector3 LocalPos(const Transform& t) { return t.localPosition(); }
inline void SetLocalPos(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
inline Vector3 LocalScale(const Transform& t) { return t.localScale(); }
inline void SetLocalScale(Transform& t, const Vector3& v) { t.SetLocalScale(v); }
}  // namespace Detail

inline Tween Move(Transform& t, Vector3 to, float duration) {
  return Detail::Vec3(t, Detail::Pos, Detail::SetPos, to, duration);
}
inline Tween MoveX(Transform& t, float to, float duration) {
  return Detail::Axis(t, Detail::Pos, Detail::SetPos, 0, to, duration);
}
inline Tween MoveY(Transform& t, float to, float duration) {
  return Detail::Axis(t, Detail::Pos, Detail::SetPos, 1, to, duration);
}
inline Tween MoveZ(Transform& t, float to, float duration) {
  return Detail::Axis(t, Detail::Pos, Detail::SetPos, 2, to, duration);
}
inline Tween LocalMove(Transform& t, Vector3 to, float duration) {
  return Detail::Vec3(t, Detail::LocalPos, Detail::SetLocalPos, to, duration);
}
inline Tween LocalMoveX(Transform& t, float to, float duration) {
  return Detail::Axis(t, Detail::LocalPos, Detail::SetLocalPos, 0, to, duration);
}
inline Tween LocalMoveY(Transform& t, float to, float duration) {
  return Detail::Axis(t, Detail::LocalPos, Detail::SetLocalPos, 1, to, duration);
}
inline Tween LocalMoveZ(Transform& t, float to, float duration) {
  return Detail::Axis(t, Detail::LocalPos, Detail::SetLocalPos, 2, to, duration);
}
// Local scale.
inline Tween Scale(Transform& t, Vector3 to, float duration) {
  return Detail::Vec3(t, Detail::LocalScale, Detail::SetLocalScale, to, duration);
}
inline Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to), duration); }
// World rotation to Euler angles in degrees.
inline Tween Rotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast) {
  return Detail::Bind(
      TweenSystem::Get().Emplace<RotateDriver>(duration, t, toEuler, false, mode), t);
}
inline Tween LocalRotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast) {
  return Detail::Bind(
      TweenSystem::Get().Emplace<RotateDriver>(duration, t, toEuler, true, mode), t);
}

struct PathOptions {
  bool local = false;   // points are local positions
  bool orient = false;  // turn the object so its forward (+Z) follows the path
  Vector3 up = Vec3::up;
};
// Along a smooth curve from the current position through the points, at even speed.
inline Tween Path(Transform& t, std::vector<Vector3> points, float duration, PathOptions options = {}) {
  return Detail::Bind(TweenSystem::Get().Emplace<PathDriver>(duration, t, std::move(points), options.local,
                                                             options.orient, options.up),
                      t);
}

// --- Colour -------------------------------------------------------------------------------------
// The alpha of a colour target (a graphic, a material) from its value at start to `to`.
inline Tween Alpha(AlphaDriver::Getter getter, AlphaDriver::Setter setter, float to, float duration) {
  return TweenSystem::Get().Emplace<AlphaDriver>(duration, std::move(getter), std::move(setter), to);
}
inline Tween ColorTo(ValueDriver<Color>::Getter getter, ValueDriver<Color>::Setter setter, Color to,
                     float duration) {
  return To<Color>(std::move(getter), std::move(setter), to, duration);
}

// --- Shake --------------------------------------------------------------------------------------
// Shakes the local position by up to `strength` per axis, `vibrato` swings a second, and returns
// it to where it started. Linear unless an ease is set.
inline Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                           bool fadeOut = true) {
  Tween tw = TweenSystem::Get().Emplace<ShakeDriver>(duration, t, duration, strength, vibrato, fadeOut, false);
  tw.SetEase(Ease::Linear);
  return Detail::Bind(tw, t);
}
// As ShakePosition for the local rotation, `strength` in Euler degrees.
inline Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                           bool fadeOut = true) {
  Tween tw = TweenSystem::Get().Emplace<ShakeDriver>(duration, t, duration, strength, vibrato, fadeOut, true);
  tw.SetEase(Ease::Linear);
  return Detail::Bind(tw, t);
}

// --- Killing ------------------------------------------------------------------------------------
inline int KillTarget(const void* target, bool complete = false) {
  return TweenSystem::Get().KillTarget(target, complete);
}
inline void KillAll(bool complete = false) { TweenSystem::Get().KillAll(complete); }

}  // namespace Engine::Tweens
