/*
 * Interpolates, wraps and steps scalars, vectors and rotations, with angles in degrees. Both
 * MoveTowards functions return the target itself once it is within reach, so repeated calls settle
 * on it exactly. The quaternion blends negate one input where needed to take the shorter arc, and
 * RotateTowards is a slerp whose fraction comes from Angle.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace Mathf {

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // The floor makes negative input wrap upwards: -1 with length 5 gives -1 + 5 = 4. The clamp
  // catches rounding at either end.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // One cycle goes there and back, so it is twice the length: for t = 7 and length 5, r is 7 and
  // the result is 5 - |7 - 5| = 3.
  const float r = Repeat(t, length * 2.0f);
  return length - std::abs(r - length);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float a, float b) {
  // From 350 to 10 this gives Repeat(-340) = 20; from 10 to 350 it gives 340, which the next step
  // turns into -20.
  float d = Repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude but has a floor of 8e-6, which governs up to a
  // magnitude of 8 and keeps comparisons near zero workable.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.0f);
}

}  // namespace Mathf

namespace Vec3 {

float InverseLerp(const Vector3& a, const Vector3& b, const Vector3& value) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 < kEpsilon * kEpsilon) return 0.0f;
  return glm::dot(value - a, ab) / len2;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxDistanceDelta || dist < kEpsilon) return target;
  return current + d / dist * maxDistanceDelta;
}

float Angle(const Vector3& a, const Vector3& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0.0f;
  const float c = Mathf::Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegrees,
                      float maxMagnitudeDelta) {
  const float lc = glm::length(current);
  const float lt = glm::length(target);
  // A zero vector has no direction to turn from or to, so the step becomes a straight move.
  if (lc < kEpsilon || lt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 dc = current / lc;
  const Vector3 dt = target / lt;
  const float angle = Angle(dc, dt);
  const float newLen = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
  if (angle < 1e-4f) return dt * newLen;
  // Capping the step at the remaining angle prevents overshoot; a negative maxDegrees counts as 0.
  const float step = std::min(angle, std::max(maxDegrees, 0.0f));
  Vector3 axis = glm::cross(dc, dt);
  if (glm::length(axis) < kEpsilon) {
    // Opposite directions: any perpendicular axis will do.
    axis = glm::cross(dc, std::abs(dc.y) < 0.9f ? Vec3::up : Vec3::right);
  }
  const Vector3 dir = Quat::AngleAxis(step, axis) * dc;
  return glm::normalize(dir) * newLen;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float len = glm::length(v);
  if (len <= maxLength || len < kEpsilon) return v;
  return v / len * maxLength;
}

}  // namespace Vec3

namespace Quat {

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
  Quaternion b = b0;
  float cosTheta = glm::dot(a, b);
  // q and -q are the same rotation, and a negative dot means the blend would take the longer arc.
  if (cosTheta < 0.0f) {
    b = -b;
    cosTheta = -cosTheta;
  }
  // For nearly equal inputs sin(theta) approaches zero and the divisions below lose precision, so
  // a normalized linear blend stands in.
  if (cosTheta > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(Mathf::Clamp(cosTheta, -1.0f, 1.0f));
  const float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = Mathf::Clamp01(t);
  const Quaternion b = glm::dot(a, b0) < 0.0f ? -b0 : b0;
  const Quaternion q = a * (1.0f - t) + b * t;
  const float len = glm::length(q);
  return len < kEpsilon ? identity : q / len;
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot is the cosine of half the angle, hence the doubling. Close to 1 the result snaps to 0,
  // so rotations less than about 0.16 degrees apart count as equal and RotateTowards returns its
  // target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, std::max(maxDegrees, 0.0f) / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const float lf = glm::length(from);
  const float lt = glm::length(to);
  if (lf < kEpsilon || lt < kEpsilon) return identity;
  const Vector3 a = from / lf;
  const Vector3 b = to / lt;
  const float c = glm::dot(a, b);
  // Opposite directions leave both 1 + c and the cross product near zero, so a half turn about a
  // perpendicular axis is used.
  if (c < -0.999999f) {
    Vector3 axis = glm::cross(a, Vec3::right);
    if (glm::length(axis) < kEpsilon) axis = glm::cross(a, Vec3::up);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 axis = glm::cross(a, b);
  // (1 + cos, cross) is a multiple of the half-angle quaternion, so normalizing is enough: at 90
  // degrees (1, axis) becomes (0.707, 0.707 * axis).
  return glm::normalize(Quaternion(1.0f + c, axis.x, axis.y, axis.z));
}

}  // namespace Quat

}  // namespace Engine
