#pragma once
// A chain of cubic bezier segments through anchor points, with control points placed
// automatically so the curve passes smoothly through every anchor: each anchor's tangent bisects
// the directions to its neighbours and each handle has the length that makes the segment follow
// a circular arc, so anchors laid on a circle give a round curve. Points are in the local space
// of the object that holds the path.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class BezierPath {
 public:
  BezierPath() = default;
  explicit BezierPath(std::vector<Vector3> anchors, bool closed = false);

  // --- Anchors -----------------------------------------------------------------------------------
  int NumAnchorPoints() const { return static_cast<int>(anchors_.size()); }
  const std::vector<Vector3>& anchors() const { return anchors_; }
  const Vector3& GetAnchor(int index) const { return anchors_[static_cast<size_t>(index)]; }
  void SetAnchor(int index, const Vector3& p);
  void AddAnchor(const Vector3& p);
  void InsertAnchor(int index, const Vector3& p);
  void RemoveAnchor(int index);
  void SetAnchors(std::vector<Vector3> anchors);

  // A closed path has a last segment back to the first anchor.
  bool isClosed() const { return closed_; }
  void SetClosed(bool closed);

  // Incremented on every edit, so holders know when to re-sample.
  uint32_t version() const { return version_; }

  // --- Segments ----------------------------------------------------------------------------------
  int NumSegments() const;
  // Anchor, out control, in control, next anchor of segment `i`.
  std::array<Vector3, 4> GetPointsInSegment(int segment) const;
  Vector3 Evaluate(int segment, float t) const;
  // Derivative with respect to t (not normalised).
  Vector3 EvaluateDerivative(int segment, float t) const;

 private:
  void Recompute();

  std::vector<Vector3> anchors_;
  std::vector<Vector3> controls_;  // two per anchor: [2i] towards the previous, [2i + 1] towards the next
  bool closed_ = false;
  uint32_t version_ = 0;
};

}  // namespace Engine
