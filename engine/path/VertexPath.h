#pragma once
// A bezier path sampled into a polyline with cumulative distances, for fast queries by distance or
// fraction. Samples are kept in the path's local space; queries return world values through the
// holder's transform (or a matrix). Distances are measured in world units at sampling time, so a
// moved or rotated holder needs no re-sampling, a rescaled one does.
//
// Queries by distance, fraction and closest point never allocate.

#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class BezierPath;
class Transform;

// What a query beyond either end of the path returns.
enum class EndOfPathInstruction : int32_t {
  Loop = 0,     // wraps around to the start
  Reverse = 1,  // ping-pongs back along the path
  Stop = 2,     // clamps to the nearest end
};

struct VertexPathSettings {
  // A new sample starts once the curve has turned this many degrees since the last one...
  float maxAngleError = 1.0f;
  // ...or this far along it (world units), so straights still get samples for meshes and fading.
  float maxSpacing = 1.0f;
  // Samples closer than this are skipped (0 keeps every one).
  float minSpacing = 0.0f;
};

class VertexPath {
 public:
  VertexPath() = default;
  // Samples `bezier`; `transform` (may be null) places it in the world and is kept for queries.
  VertexPath(const BezierPath& bezier, const Transform* transform, const VertexPathSettings& settings = {});
  VertexPath(const BezierPath& bezier, const Matrix4x4& localToWorld,
             const VertexPathSettings& settings = {});

  // --- Placement ---------------------------------------------------------------------------------
  // Queries use the transform's current matrix; with none they use the fixed matrix (identity).
  void SetTransform(const Transform* transform) { transform_ = transform; }
  void SetMatrix(const Matrix4x4& localToWorld);
  const Transform* transform() const { return transform_; }

  // --- Samples (local space) ---------------------------------------------------------------------
  int NumPoints() const { return static_cast<int>(localPoints_.size()); }
  const std::vector<Vector3>& localPoints() const { return localPoints_; }
  const std::vector<Vector3>& localTangents() const { return localTangents_; }
  // Cumulative distance of each sample from the start (world units); the last is the length.
  const std::vector<float>& cumulativeLengthAtEachVertex() const { return distances_; }
  float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
  bool isClosedLoop() const { return closed_; }
  // World position, tangent and side of sample i.
  Vector3 GetPoint(int index) const;
  Vector3 GetTangent(int index) const;
  // Horizontal right-hand side of sample i (perpendicular to the tangent and the holder's up).
  Vector3 GetNormal(int index) const;

  // --- Queries -----------------------------------------------------------------------------------
  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Looks along the direction with the holder's up.
  Quaternion GetRotationAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Same, at a fraction t of the length.
  Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  Vector3 GetDirection(float t, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  Quaternion GetRotation(float t, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Distance along the path of the path point nearest to a world point.
  float GetClosestDistanceAlongPath(const Vector3& worldPoint) const;
  Vector3 GetClosestPointOnPath(const Vector3& worldPoint) const;

  // Maps any distance into [0, length] by the end instruction.
  float WrapDistance(float distance, EndOfPathInstruction end) const;

 private:
  struct Lookup {
    int a;
    int b;
    float t;
  };
  void Build(const BezierPath& bezier, const Matrix4x4& m, const VertexPathSettings& settings);
  Lookup Find(float distance) const;
  void BuildBuckets();
  const Matrix4x4& matrix() const;
  float ClosestLocal(const Vector3& worldPoint, Vector3* localOut) const;

  std::vector<Vector3> localPoints_;
  std::vector<Vector3> localTangents_;
  std::vector<float> distances_;
  // For each span of the average sample spacing, the last sample at or before its start: a query
  // jumps there and walks on, instead of searching all samples.
  std::vector<int> bucketStart_;
  float bucketSize_ = 0.0f;
  const Transform* transform_ = nullptr;
  Matrix4x4 matrix_{1.0f};
  bool closed_ = false;
};

}  // namespace Engine
