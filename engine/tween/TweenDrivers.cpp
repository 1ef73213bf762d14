/*
 * These drivers turn an eased fraction into a transform's rotation, path position or shake offset.
 * Begin captures the starting pose when the tween really starts, and Apply computes each pose from
 * that capture instead of from the previous frame, so fractions may repeat or run backwards. Begin
 * must therefore come before Apply. Rotation follows fractions outside [0, 1], while path and
 * shake clamp them. The transform is held by raw pointer and must be alive for both calls.
 */
#include "engine/tween/TweenDrivers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

// --- Rotation -----------------------------------------------------------------------------------

void RotateDriver::Begin() {
  from_ = local_ ? transform_->localEulerAngles() : transform_->eulerAngles();
  end_ = to_;
  if (mode_ == RotateMode::Fast) {
    // Re-expresses the target near the start angle: from 350 to 10 the end becomes 370, a turn of
    // 20 degrees and not -340.
    for (int i = 0; i < 3; ++i) end_[i] = from_[i] + Mathf::DeltaAngle(from_[i], to_[i]);
  }
}

void RotateDriver::Apply(float t) {
  // Angles are blended before the quaternion is built, so turns of more than 180 degrees survive.
  const Quaternion q = Quat::Euler(from_ + (end_ - from_) * t);
  if (local_) {
    transform_->SetLocalRotation(q);
  } else {
    transform_->SetRotation(q);
  }
}

// --- Path ---------------------------------------------------------------------------------------

namespace {
// Begin and PointAt must share this value: lengths_ holds segments x 16 + 1 entries, and PointAt
// turns an index back into a segment by dividing.
constexpr int kSamplesPerSegment = 16;
}

PathDriver::PathDriver(Transform& t, std::vector<Vector3> points, bool local, bool orient, Vector3 up)
    : transform_(&t), points_(std::move(points)), local_(local), orient_(orient), up_(up) {}

// Runs from points_[i] at u = 0 to points_[i + 1] at u = 1, with the outer neighbours shaping the
// bend. Needs at least one point.
Vector3 PathDriver::Segment(size_t i, float u) const {
  const size_t last = points_.size() - 1;
  const Vector3& p1 = points_[i];
  const Vector3& p2 = points_[std::min(i + 1, last)];
  // Ends are extended by mirroring, so the curve starts and ends along its first / last leg.
  const Vector3 p0 = i == 0 ? p1 - (p2 - p1) : points_[i - 1];
  const Vector3 p3 = i + 2 > last ? p2 + (p2 - p1) : points_[i + 2];
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

void PathDriver::Begin() {
  // Inserts the start pose on each call, so Begin may run just once per driver.
  points_.insert(points_.begin(), local_ ? transform_->localPosition() : transform_->position());
  lengths_.clear();
  lengths_.push_back(0.0f);
  if (points_.size() < 2) return;
  Vector3 prev = points_[0];
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    for (int s = 1; s <= kSamplesPerSegment; ++s) {
      // Arc length is approximated by summing short straight chords.
      const Vector3 p = Segment(i, static_cast<float>(s) / kSamplesPerSegment);
      lengths_.push_back(lengths_.back() + glm::length(p - prev));
      prev = p;
    }
  }
}

Vector3 PathDriver::PointAt(float t) const {
  // A path without length has no place to interpolate, so its last point is used and the search
  // below is skipped.
  if (points_.size() < 2 || lengths_.back() <= 0.0f) return points_.empty() ? Vector3(0.0f) : points_.back();
  t = Mathf::Clamp01(t);
  const float target = t * lengths_.back();
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  // A target of 0 finds entry 0, but the span below needs a predecessor. With lengths 0, 2, 6 and
  // target 3, k is 2 and f is 0.25.
  size_t k = static_cast<size_t>(std::max<std::ptrdiff_t>(it - lengths_.begin(), 1));
  k = std::min(k, lengths_.size() - 1);
  const float span = lengths_[k] - lengths_[k - 1];
  const float f = span > 0.0f ? (target - lengths_[k - 1]) / span : 0.0f;
  const float sample = (static_cast<float>(k - 1) + f) / kSamplesPerSegment;
  // The whole part of sample is the segment and the rest is u. At t = 1 on three points, sample is
  // 2, so it is held to segment 1 with u = 1.
  const size_t seg = std::min(static_cast<size_t>(sample), points_.size() - 2);
  return Segment(seg, sample - static_cast<float>(seg));
}

void PathDriver::Apply(float t) {
  const Vector3 p = PointAt(t);
  if (local_) {
    transform_->SetLocalPosition(p);
  } else {
    transform_->SetPosition(p);
  }
  if (!orient_) return;
  const float step = 0.01f;
  // Near the end there is no path ahead, so the direction is taken from the point just behind.
  const Vector3 dir = t + step <= 1.0f ? PointAt(t + step) - p : p - PointAt(t - step);
  // Without a usable direction the previous rotation stays.
  if (glm::length(dir) < kEpsilon) return;
  const Quaternion q = Quat::LookRotation(dir, up_);
  if (local_) {
    transform_->SetLocalRotation(q);
  } else {
    transform_->SetRotation(q);
  }
}

// --- Shake --------------------------------------------------------------------------------------

ShakeDriver::ShakeDriver(Transform& t, float duration, Vector3 strength, int vibrato, bool fadeOut,
                         bool rotation)
    : transform_(&t),
      strength_(strength),
      steps_(std::max(2, static_cast<int>(std::round(std::max(vibrato, 1) * std::max(duration, 0.0f))))),
      fadeOut_(fadeOut),
      rotation_(rotation) {}

// Prepares all random offsets up front. A vibrato of 10 over 0.5 seconds gives 5 steps and 6
// offsets, the last of which stays zero.
void ShakeDriver::Begin() {
  origin_ = transform_->localPosition();
  originRotation_ = transform_->localRotation();
  offsets_.assign(static_cast<size_t>(steps_) + 1, Vector3(0.0f));
  // Alternate sides so consecutive offsets swing across the origin; the last one is the origin.
  for (int i = 0; i < steps_; ++i) {
    const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(steps_) : 1.0f;
    const float side = (i % 2 == 0) ? 1.0f : -1.0f;
    // x keeps at least 0.3 of its range so that the alternating side gives a visible swing; y and
    // z are free to take either sign.
    const Vector3 r(Random::Range(0.3f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    offsets_[static_cast<size_t>(i)] = Vector3(r.x * side, r.y, r.z) * strength_ * fade;
  }
  // Starting from zero keeps the transform from jumping on the first frame.
  offsets_[0] = Vector3(0.0f);
}

void ShakeDriver::Apply(float t) {
  t = Mathf::Clamp01(t);
  const float x = t * static_cast<float>(steps_);
  // At t = 1, x equals steps_; holding i one lower keeps i + 1 inside the list and lands on the
  // final zero offset.
  const size_t i = std::min(static_cast<size_t>(x), static_cast<size_t>(steps_) - 1);
  const Vector3 off = offsets_[i] + (offsets_[i + 1] - offsets_[i]) * (x - static_cast<float>(i));
  if (rotation_) {
    transform_->SetLocalRotation(originRotation_ * Quat::Euler(off));
  } else {
    transform_->SetLocalPosition(origin_ + off);
  }
}

}  // namespace Engine
