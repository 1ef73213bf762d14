/*
 * Turns a list of anchors into smooth cubic segments and evaluates points and derivatives on them.
 * Every edit ends in Recompute, which derives the whole control array afresh and raises the
 * version, so controls stay matched to anchors. Interior tangents are placed before the open ends,
 * because the ends are mirrored from them. Segment queries only read the stored points.
 */
#include "engine/path/BezierPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {
Vector3 SafeNormalize(const Vector3& v) {
  const float len = glm::length(v);
  // A zero result means "no direction"; Recompute tests for it with a length below 0.5, since
  // other results have length 1.
  return len > kEpsilon ? v / len : Vector3(0.0f);
}

// Handle length for a tangent `dir` leaving along chord `chord`: the cubic that approximates the
// circular arc with that tangent, (4/3) tan(a/2) / (2 sin a) of the chord for angle a between them.
float HandleLength(const Vector3& dir, const Vector3& chord) {
  const float len = glm::length(chord);
  if (len < kEpsilon) return 0.0f;
  const float c = std::clamp(glm::dot(dir, chord / len), -1.0f, 1.0f);
  const float a = std::min(std::acos(c), 0.5f * kPi);  // beyond a right angle keep the half-circle handle
  if (a < 1e-4f) return len / 3.0f;
  // For a quarter circle a is 45 degrees, which gives 0.39 of the chord, or 0.552 on a unit
  // circle. As a nears 0 the ratio tends to 1/3, the value returned above to avoid dividing by
  // zero.
  return len * (4.0f / 3.0f) * std::tan(0.5f * a) / (2.0f * std::sin(a));
}
}  // namespace

BezierPath::BezierPath(std::vector<Vector3> anchors, bool closed)
    : anchors_(std::move(anchors)), closed_(closed) {
  Recompute();
}

void BezierPath::SetAnchor(int index, const Vector3& p) {
  assert(index >= 0 && index < NumAnchorPoints());
  anchors_[static_cast<size_t>(index)] = p;
  Recompute();
}

void BezierPath::AddAnchor(const Vector3& p) {
  anchors_.push_back(p);
  Recompute();
}

void BezierPath::InsertAnchor(int index, const Vector3& p) {
  // An index equal to the anchor count appends; anything outside the range lands at the nearest
  // end.
  index = std::clamp(index, 0, NumAnchorPoints());
  anchors_.insert(anchors_.begin() + index, p);
  Recompute();
}

void BezierPath::RemoveAnchor(int index) {
  if (index < 0 || index >= NumAnchorPoints()) return;
  anchors_.erase(anchors_.begin() + index);
  Recompute();
}

void BezierPath::SetAnchors(std::vector<Vector3> anchors) {
  anchors_ = std::move(anchors);
  Recompute();
}

void BezierPath::SetClosed(bool closed) {
  closed_ = closed;
  Recompute();
}

int BezierPath::NumSegments() const {
  const int n = NumAnchorPoints();
  if (n < 2) return 0;
  // The closing segment adds one, so two anchors give one segment when open and two when closed.
  return closed_ ? n : n - 1;
}

void BezierPath::Recompute() {
  ++version_;
  const int n = NumAnchorPoints();
  controls_.assign(static_cast<size_t>(2 * n), Vector3(0.0f));
  if (n == 0) return;
  auto anchor = [&](int i) -> const Vector3& {
    // Closed paths wrap the index, e.g. -1 with four anchors becomes 3; open paths stop at the end
    // anchors.
    return anchors_[static_cast<size_t>(closed_ ? (i % n + n) % n : std::clamp(i, 0, n - 1))];
  };
  // Interior (and every closed) anchor: the tangent bisects the directions to both neighbours.
  for (int i = 0; i < n; ++i) {
    const Vector3& p = anchor(i);
    const bool hasPrev = closed_ || i > 0;
    const bool hasNext = closed_ || i < n - 1;
    // The ends of an open path have one neighbour and are handled after this loop.
    if (!hasPrev || !hasNext) continue;
    const Vector3 toPrev = anchor(i - 1) - p;
    const Vector3 toNext = anchor(i + 1) - p;
    // Using unit vectors keeps a distant neighbour from pulling the tangent its way; only the
    // directions count.
    Vector3 dir = SafeNormalize(SafeNormalize(toNext) - SafeNormalize(toPrev));
    if (glm::length(dir) < 0.5f) dir = SafeNormalize(toNext);  // neighbours coincide
    // The handle towards the previous anchor leaves along -dir, so its angle is measured from -dir
    // against toPrev.
    controls_[static_cast<size_t>(2 * i)] = p - dir * HandleLength(-dir, toPrev);
    controls_[static_cast<size_t>(2 * i + 1)] = p + dir * HandleLength(dir, toNext);
  }
  if (closed_ || n < 2) {
    if (n == 1) controls_[0] = controls_[1] = anchors_[0];
    return;
  }
  // Open ends: the end tangent mirrors the neighbour's about the chord, as the circle through the
  // last three anchors would; a straight pair stays straight.
  auto endHandle = [&](int end, int next, const Vector3& neighbourHandle) {
    const Vector3& p = anchors_[static_cast<size_t>(end)];
    const Vector3 chord = anchors_[static_cast<size_t>(next)] - p;
    const Vector3 c = SafeNormalize(chord);
    const Vector3 neighbourDir = SafeNormalize(anchors_[static_cast<size_t>(next)] - neighbourHandle);
    // Reflects the neighbour's direction about the chord: the part along c is kept and the part
    // across it changes sign.
    Vector3 dir = SafeNormalize(2.0f * glm::dot(neighbourDir, c) * c - neighbourDir);
    if (glm::length(dir) < 0.5f) dir = c;
    return p + dir * HandleLength(dir, chord);
  };
  // With two anchors there is no interior tangent. Passing the neighbour anchor as its own handle
  // gives a zero direction, so endHandle falls back to the chord and the segment is straight.
  if (n == 2) {
    controls_[1] = endHandle(0, 1, anchors_[1]);
    controls_[2] = endHandle(1, 0, anchors_[0]);
  } else {
    // Reads the handle of anchor 1 that faces this end, which the loop above must already have
    // written.
    controls_[1] = endHandle(0, 1, controls_[2]);
    controls_[static_cast<size_t>(2 * (n - 1))] =
        endHandle(n - 1, n - 2, controls_[static_cast<size_t>(2 * (n - 2) + 1)]);
  }
  // No segment of an open path uses the two outermost handles; they sit on their anchors so that
  // they don't stay at the origin.
  controls_[0] = anchors_[0];
  controls_[static_cast<size_t>(2 * n - 1)] = anchors_[static_cast<size_t>(n - 1)];
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segment) const {
  const int n = NumAnchorPoints();
  assert(segment >= 0 && segment < NumSegments());
  const int a = segment;
  // The modulo leads the closing segment back to anchor 0.
  const int b = (segment + 1) % n;
  return {anchors_[static_cast<size_t>(a)], controls_[static_cast<size_t>(2 * a + 1)],
          controls_[static_cast<size_t>(2 * b)], anchors_[static_cast<size_t>(b)]};
}

Vector3 BezierPath::Evaluate(int segment, float t) const {
  const auto p = GetPointsInSegment(segment);
  const float u = 1.0f - t;
  return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vector3 BezierPath::EvaluateDerivative(int segment, float t) const {
  const auto p = GetPointsInSegment(segment);
  const float u = 1.0f - t;
  // This is zero at an end whose handle lies on its anchor, so callers that need a direction must
  // handle that case.
  return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

}  // namespace Engine
