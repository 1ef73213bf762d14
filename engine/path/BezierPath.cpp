#include "engine/path/BezierPath.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {
Vector3 SafeNormalize(const Vector3& v) {
  const float len = glm::length(v);
  return len > kEpsilon ? v / len : Vector3(0.0f);
}
}  // namespace

BezierPath::BezierPath(std::vector<Vector3> anchors, bool closed) : anchors_(std::move(anchors)), closed_(closed) {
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

void BezierPath::SetControlSpacing(float fraction) {
  spacing_ = std::max(0.0f, fraction);
  Recompute();
}

int BezierPath::NumSegments() const {
  const int n = NumAnchorPoints();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

void BezierPath::Recompute() {
  ++version_;
  const int n = NumAnchorPoints();
  controls_.assign(static_cast<size_t>(2 * n), Vector3(0.0f));
  if (n == 0) return;
  auto anchor = [&](int i) -> const Vector3& {
    return anchors_[static_cast<size_t>(closed_ ? (i % n + n) % n : std::clamp(i, 0, n - 1))];
  };
  // Interior (and every closed) anchor: the tangent bisects the directions to both neighbours, and
  // each handle reaches a fixed fraction of the distance to its neighbour, which keeps arcs round.
  for (int i = 0; i < n; ++i) {
    const Vector3& p = anchor(i);
    const bool hasPrev = closed_ || i > 0;
    const bool hasNext = closed_ || i < n - 1;
    if (!hasPrev || !hasNext) continue;
    const Vector3 toPrev = anchor(i - 1) - p;
    const Vector3 toNext = anchor(i + 1) - p;
    const float dPrev = glm::length(toPrev);
    const float dNext = glm::length(toNext);
    Vector3 dir = SafeNormalize(SafeNormalize(toNext) - SafeNormalize(toPrev));
    if (glm::length(dir) < 0.5f) dir = SafeNormalize(toNext);  // neighbours coincide
    controls_[static_cast<size_t>(2 * i)] = p - dir * dPrev * spacing_;
    controls_[static_cast<size_t>(2 * i + 1)] = p + dir * dNext * spacing_;
  }
  if (closed_ || n < 2) {
    if (n == 1) controls_[0] = controls_[1] = anchors_[0];
    return;
  }
  // Open ends: aim the end handle at the neighbour's near handle (a straight pair stays straight).
  auto endHandle = [&](int end, int next, const Vector3& neighbourHandle) {
    const Vector3& p = anchors_[static_cast<size_t>(end)];
    const float d = glm::length(anchors_[static_cast<size_t>(next)] - p);
    return p + SafeNormalize(neighbourHandle - p) * d * spacing_;
  };
  if (n == 2) {
    controls_[1] = endHandle(0, 1, anchors_[1]);
    controls_[2] = endHandle(1, 0, anchors_[0]);
  } else {
    controls_[1] = endHandle(0, 1, controls_[2]);
    controls_[static_cast<size_t>(2 * (n - 1))] =
        endHandle(n - 1, n - 2, controls_[static_cast<size_t>(2 * (n - 2) + 1)]);
  }
  controls_[0] = anchors_[0];
  controls_[static_cast<size_t>(2 * n - 1)] = anchors_[static_cast<size_t>(n - 1)];
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segment) const {
  const int n = NumAnchorPoints();
  assert(segment >= 0 && segment < NumSegments());
  const int a = segment;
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
  return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

}  // namespace Engine
