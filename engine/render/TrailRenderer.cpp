/*
 * Records positions in LateUpdate and turns them into a camera-facing ribbon in PrepareMesh.
 * Expired points are skipped by advancing first_, and both methods read only from there on.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace Engine {

TrailRenderer::TrailRenderer() : mesh_("Trail") {
  sharedMaterials.push_back(Material::Create("Shaders/Sprite"));
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  while (first_ < points_.size() && now - points_[first_].time > time) ++first_;
  // Once every point has expired, the storage restarts at index 0 with its capacity kept.
  if (first_ == points_.size()) Clear();
  if (!emitting) return;
  const Vector3 p = transform()->position();
  // The emptiness test comes first because back() needs a recorded point.
  if (first_ == points_.size() || glm::length(p - points_.back().position) >= minVertexDistance) {
    // Expired points are erased only when the next push would reallocate, so the shifting cost is
    // paid rarely.
    if (points_.size() == points_.capacity() && first_ > 0) {
      points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
      first_ = 0;
    }
    points_.push_back({p, now});
  } else {
    points_.back().time = now;  // the head stays alive while the object rests
  }
}

const Mesh* TrailRenderer::PrepareMesh(const Camera& camera, Matrix4x4& model) {
  // While emitting, the object's current position counts as an extra point, closing the gap to the
  // last recorded one.
  const size_t n = points_.size() - first_ + (emitting ? 1 : 0);
  if (n < 2) return nullptr;
  world_.clear();
  widths_.clear();
  colors_.clear();
  const float now = Time::time();
  auto add = [&](const Vector3& p, float age) {
    // With a time of 2, a point aged 0.5 gets f = 0.25, so a width running from 0.2 to 0 is 0.15
    // there.
    const float f = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    world_.push_back(p);
    widths_.push_back(startWidth + (endWidth - startWidth) * f);
    colors_.push_back(Color::Lerp(startColor, endColor, f));
  };
  for (size_t i = first_; i < points_.size(); ++i) add(points_[i].position, now - points_[i].time);
  if (emitting) add(transform()->position(), 0.0f);
  LineRenderer::BuildRibbon(mesh_, world_, widths_, colors_, camera.transform()->position(), false);
  // The points are already in world space.
  model = Matrix4x4(1.0f);
  return &mesh_;
}

}  // namespace Engine
