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
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  if (!emitting) return;
  const Vector3 p = transform()->position();
  if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance) {
    points_.push_back({p, now});
  } else {
    points_.back().time = now;  // the head stays alive while the object rests
  }
}

const Mesh* TrailRenderer::PrepareMesh(const Camera& camera, Matrix4x4& model) {
  const size_t n = points_.size() + (emitting ? 1 : 0);
  if (n < 2) return nullptr;
  world_.clear();
  widths_.clear();
  colors_.clear();
  const float now = Time::time();
  auto add = [&](const Vector3& p, float age) {
    const float f = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    world_.push_back(p);
    widths_.push_back(startWidth + (endWidth - startWidth) * f);
    colors_.push_back(Color::Lerp(startColor, endColor, f));
  };
  for (const auto& pt : points_) add(pt.position, now - pt.time);
  if (emitting) add(transform()->position(), 0.0f);
  LineRenderer::BuildRibbon(mesh_, world_, widths_, colors_, camera.transform()->position(), false);
  model = Matrix4x4(1.0f);
  return &mesh_;
}

}  // namespace Engine
