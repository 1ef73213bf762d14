/*
 * Flattens a bezier path into samples and answers queries by distance, by fraction of the length
 * or by nearest point. Points and tangents are stored in local space, while distances are measured
 * in world space with the matrix given at build time. Queries apply the current matrix, so a moved
 * or rotated holder carries the path along, but a rescaled one needs a new build for its distances
 * to fit. A distance query wraps the distance, finds the pair of samples around it, blends them
 * and maps the result to world space.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/path/BezierPath.h"

namespace Engine {

namespace {
Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
  const float len = glm::length(v);
  return len > kEpsilon ? v / len : fallback;
}
Vector3 ToWorldPoint(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
// Uses only the 3x3 part, so translation does not affect directions; scale still does, and callers
// normalize where they need unit length.
Vector3 ToWorldVector(const Matrix4x4& m, const Vector3& v) { return glm::mat3(m) * v; }
}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, const Transform* transform,
                       const VertexPathSettings& settings)
    : transform_(transform) {
  Build(bezier, transform ? transform->localToWorldMatrix() : Matrix4x4(1.0f), settings);
}

VertexPath::VertexPath(const BezierPath& bezier, const Matrix4x4& localToWorld,
                       const VertexPathSettings& settings)
    : matrix_(localToWorld) {
  Build(bezier, localToWorld, settings);
}

void VertexPath::SetMatrix(const Matrix4x4& localToWorld) {
  // Dropping the transform makes matrix() return the fixed matrix from here on. The samples and
  // distances are not rebuilt.
  transform_ = nullptr;
  matrix_ = localToWorld;
}

const Matrix4x4& VertexPath::matrix() const {
  return transform_ ? transform_->localToWorldMatrix() : matrix_;
}

void VertexPath::Build(const BezierPath& bezier, const Matrix4x4& m, const VertexPathSettings& settings) {
  localPoints_.clear();
  localTangents_.clear();
  distances_.clear();
  closed_ = bezier.isClosed();
  const int segments = bezier.NumSegments();
  // A single anchor has no segments but still gives one sample, facing forward at distance 0, so
  // point queries return the anchor.
  if (bezier.NumAnchorPoints() == 1) {
    localPoints_.push_back(bezier.GetAnchor(0));
    localTangents_.push_back(Vec3::forward);
    distances_.push_back(0.0f);
    return;
  }
  if (segments == 0) return;

  // Comparing cosines avoids an acos per step: a dot product below this value means the turn
  // exceeds the allowed angle.
  const float cosMaxAngle = std::cos(std::max(settings.maxAngleError, 0.001f) * kDeg2Rad);
  auto tangentAt = [&](int seg, float t) {
    // The derivative vanishes where a handle lies on its anchor. The direction then comes from two
    // curve points 0.001 in t to either side, and from +Z if those coincide as well.
    return SafeNormalize(bezier.EvaluateDerivative(seg, t),
                         SafeNormalize(bezier.Evaluate(seg, std::min(t + 1e-3f, 1.0f)) -
                                           bezier.Evaluate(seg, std::max(t - 1e-3f, 0.0f)),
                                       Vec3::forward));
  };
  auto add = [&](const Vector3& local, const Vector3& tangent, float distance) {
    localPoints_.push_back(local);
    localTangents_.push_back(tangent);
    distances_.push_back(distance);
  };

  Vector3 lastLocal = bezier.GetAnchor(0);
  Vector3 lastWorld = ToWorldPoint(m, lastLocal);
  Vector3 lastAddedTangent = tangentAt(0, 0.0f);
  Vector3 lastAddedWorld = lastWorld;
  float total = 0.0f;
  add(lastLocal, lastAddedTangent, 0.0f);
  float sinceAdded = 0.0f;

  for (int seg = 0; seg < segments; ++seg) {
    // Fine walk; its step count follows the segment's rough size.
    const auto cp = bezier.GetPointsInSegment(seg);
    // The control polygon is at least as long as the curve, so it is a cheap upper estimate of the
    // length.
    const float rough = glm::length(ToWorldVector(m, cp[1] - cp[0])) +
                        glm::length(ToWorldVector(m, cp[2] - cp[1])) +
                        glm::length(ToWorldVector(m, cp[3] - cp[2]));
    // About 40 steps per world unit plus 32: a rough length of 10 gives 432 steps. The bounds keep
    // short segments detailed and long ones finite.
    const int steps = std::clamp(static_cast<int>(rough * 40.0f) + 32, 32, 100000);
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      const Vector3 local = bezier.Evaluate(seg, t);
      const Vector3 world = ToWorldPoint(m, local);
      // Sums the fine steps, so spacing is judged by length along the curve and carries over from
      // one segment to the next.
      sinceAdded += glm::length(world - lastWorld);
      lastWorld = world;
      const Vector3 tangent = tangentAt(seg, t);
      // The last point is added whatever its spacing, so the path reaches its end. On a closed
      // path this is a second sample at the first anchor, which makes the length cover the full
      // loop.
      const bool isEnd = seg == segments - 1 && s == steps;
      const bool turned = glm::dot(tangent, lastAddedTangent) < cosMaxAngle;
      const bool far = sinceAdded >= settings.maxSpacing;
      // minSpacing overrides both triggers, so a sharp bend cannot pile up samples closer than
      // that.
      if (isEnd || ((turned || far) && sinceAdded >= settings.minSpacing)) {
        // Distances follow the polyline itself, so lerped queries agree with the lengths.
        total += glm::length(world - lastAddedWorld);
        add(local, tangent, total);
        lastAddedWorld = world;
        lastAddedTangent = tangent;
        sinceAdded = 0.0f;
      }
    }
  }
  // The table is derived from the finished distances, so this has to come last.
  BuildBuckets();
}

void VertexPath::BuildBuckets() {
  bucketStart_.clear();
  const int n = NumPoints();
  if (n < 2 || length() <= 0.0f) {
    // A zero size tells Find that there is no table to use.
    bucketSize_ = 0.0f;
    return;
  }
  // Buckets have the average sample spacing. Distances 0, 1, 4 give a size of 2 and bucket starts
  // 0, 2, 4, which store the samples 0, 1, 2.
  bucketSize_ = length() / static_cast<float>(n - 1);
  bucketStart_.resize(static_cast<size_t>(n));
  // i carries over between buckets, since both starts and distances ascend; the table is filled in
  // a single pass.
  int i = 0;
  for (int k = 0; k < n; ++k) {
    const float start = static_cast<float>(k) * bucketSize_;
    while (i + 1 < n && distances_[static_cast<size_t>(i + 1)] <= start) ++i;
    bucketStart_[static_cast<size_t>(k)] = i;
  }
}

Vector3 VertexPath::GetPoint(int index) const {
  return ToWorldPoint(matrix(), localPoints_[static_cast<size_t>(index)]);
}

Vector3 VertexPath::GetTangent(int index) const {
  // Normalized again after the mapping because a scaled holder changes the length.
  return SafeNormalize(ToWorldVector(matrix(), localTangents_[static_cast<size_t>(index)]), Vec3::forward);
}

Vector3 VertexPath::GetNormal(int index) const {
  const Matrix4x4& m = matrix();
  const Vector3 up = SafeNormalize(ToWorldVector(m, Vec3::up), Vec3::up);
  const Vector3 dir =
      SafeNormalize(ToWorldVector(m, localTangents_[static_cast<size_t>(index)]), Vec3::forward);
  // Up cross forward gives the right-hand side. A path running along `up` has no such side and
  // falls back to world right.
  return SafeNormalize(glm::cross(up, dir), Vec3::right);
}

float VertexPath::WrapDistance(float distance, EndOfPathInstruction end) const {
  const float len = length();
  if (len <= 0.0f) return 0.0f;
  switch (end) {
    case EndOfPathInstruction::Loop: {
      // With length 10, 23 becomes 3 and -2 becomes 8. Exactly 10 becomes 0, so a loop reports its
      // end as its start.
      float d = std::fmod(distance, len);
      if (d < 0.0f) d += len;
      return d;
    }
    case EndOfPathInstruction::Reverse: {
      // One cycle runs out and back, so it is twice the length: with length 10, 13 becomes 7 and
      // -2 becomes 18, then 2.
      float d = std::fmod(distance, 2.0f * len);
      if (d < 0.0f) d += 2.0f * len;
      return d > len ? 2.0f * len - d : d;
    }
    case EndOfPathInstruction::Stop:
    default:
      return std::clamp(distance, 0.0f, len);
  }
}

// Returns the samples a and b around a distance and the blend factor t between them. It expects a
// distance already wrapped, and both callers handle an empty path first, as index 0 would not
// exist there.
VertexPath::Lookup VertexPath::Find(float distance) const {
  const int n = NumPoints();
  if (n < 2) return {0, 0, 0.0f};
  if (bucketSize_ <= 0.0f) return {0, 1, 0.0f};
  const int k = std::clamp(static_cast<int>(distance / bucketSize_), 0, n - 1);
  // The bucket gives a sample at or shortly before the distance, and the walk below covers the
  // rest. The limit n - 2 leaves room for b. With distances 0, 1, 4, looking up 3 starts at sample
  // 1 and gives t = (3 - 1) / 3 = 0.67.
  int a = std::min(bucketStart_[static_cast<size_t>(k)], n - 2);
  while (a + 2 < n && distances_[static_cast<size_t>(a + 1)] <= distance) ++a;
  const int b = a + 1;
  const float da = distances_[static_cast<size_t>(a)];
  const float span = distances_[static_cast<size_t>(b)] - da;
  // Samples at equal distances would divide by zero, so they give t = 0; the clamp absorbs
  // rounding in the bucket choice.
  const float t = span > 0.0f ? std::clamp((distance - da) / span, 0.0f, 1.0f) : 0.0f;
  return {a, b, t};
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  if (localPoints_.empty()) return ToWorldPoint(matrix(), Vector3(0.0f));
  const Lookup l = Find(WrapDistance(distance, end));
  const Vector3 local =
      glm::mix(localPoints_[static_cast<size_t>(l.a)], localPoints_[static_cast<size_t>(l.b)], l.t);
  return ToWorldPoint(matrix(), local);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (localTangents_.empty()) return SafeNormalize(ToWorldVector(matrix(), Vec3::forward), Vec3::forward);
  const Lookup l = Find(WrapDistance(distance, end));
  const Vector3 a = localTangents_[static_cast<size_t>(l.a)];
  // Blending unit vectors shortens them, and opposite ones can cancel out, in which case the
  // earlier tangent is used.
  const Vector3 local = SafeNormalize(glm::mix(a, localTangents_[static_cast<size_t>(l.b)], l.t), a);
  return SafeNormalize(ToWorldVector(matrix(), local), Vec3::forward);
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
  const Vector3 up = SafeNormalize(ToWorldVector(matrix(), Vec3::up), Vec3::up);
  return SafeNormalize(glm::cross(up, GetDirectionAtDistance(distance, end)), Vec3::right);
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  const Vector3 up = SafeNormalize(ToWorldVector(matrix(), Vec3::up), Vec3::up);
  // Uses the holder's up axis, so the rotation banks with a tilted holder.
  return Quat::LookRotation(GetDirectionAtDistance(distance, end), up);
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
  // t is a fraction of the length, not a bezier parameter, so equal steps cover equal distances.
  // With Loop, t = 1 wraps to the start.
  return GetPointAtDistance(t * length(), end);
}

Vector3 VertexPath::GetDirection(float t, EndOfPathInstruction end) const {
  return GetDirectionAtDistance(t * length(), end);
}

Quaternion VertexPath::GetRotation(float t, EndOfPathInstruction end) const {
  return GetRotationAtDistance(t * length(), end);
}

// Projects the point onto each stretch between samples and keeps the nearest hit. Returns its
// distance along the path and, if requested, its local position; an empty path returns 0 and
// leaves localOut untouched.
float VertexPath::ClosestLocal(const Vector3& worldPoint, Vector3* localOut) const {
  const int n = NumPoints();
  if (n == 0) return 0.0f;
  // Works in local space: exact for rigid and uniformly scaled holders.
  const Vector3 p = Vector3(glm::inverse(matrix()) * Vector4(worldPoint, 1.0f));
  // Starting from the first sample also covers a path with a single point, where the loop does not
  // run.
  float bestSq = glm::dot(p - localPoints_[0], p - localPoints_[0]);
  float bestDist = 0.0f;
  Vector3 best = localPoints_[0];
  for (int i = 0; i + 1 < n; ++i) {
    const Vector3& a = localPoints_[static_cast<size_t>(i)];
    const Vector3 ab = localPoints_[static_cast<size_t>(i + 1)] - a;
    const float lenSq = glm::dot(ab, ab);
    // Clamping keeps the projection within the stretch, so a point beyond its end maps to that
    // end.
    const float t = lenSq > 0.0f ? std::clamp(glm::dot(p - a, ab) / lenSq, 0.0f, 1.0f) : 0.0f;
    const Vector3 q = a + ab * t;
    const float dSq = glm::dot(p - q, p - q);
    // The strict comparison keeps the earliest of equally near places, so at the seam of a closed
    // path the start wins over the end.
    if (dSq < bestSq) {
      bestSq = dSq;
      best = q;
      const float da = distances_[static_cast<size_t>(i)];
      // Interpolates the stored world distances, so the result can be passed straight to
      // GetPointAtDistance.
      bestDist = da + (distances_[static_cast<size_t>(i + 1)] - da) * t;
    }
  }
  if (localOut) *localOut = best;
  return bestDist;
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& worldPoint) const {
  return ClosestLocal(worldPoint, nullptr);
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& worldPoint) const {
  // An empty path leaves this at zero, so the result is the holder's origin, as in
  // GetPointAtDistance.
  Vector3 local(0.0f);
  ClosestLocal(worldPoint, &local);
  return ToWorldPoint(matrix(), local);
}

}  // namespace Engine
