/*
 * Turns a list of points into a flat strip of triangles that faces the camera. PrepareMesh works
 * out a world position, width and colour for each point, and BuildRibbon makes two vertices per
 * point and two triangles per segment from them. The working arrays and the mesh are members, so
 * rebuilding them reuses their memory.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {

LineRenderer::LineRenderer() : mesh_("Line") {
  sharedMaterials.push_back(Material::Create("Shaders/Sprite"));
}

// `widths` and `colors` need an entry for each point. Fewer than two points leave an empty mesh,
// which is still marked dirty so the old ribbon goes away.
void LineRenderer::BuildRibbon(Mesh& m, const std::vector<Vector3>& pts, const std::vector<float>& widths,
                               const std::vector<Color>& colors, const Vector3& eye, bool loop) {
  m.vertices.clear();
  m.normals.clear();
  m.uv.clear();
  m.colors.clear();
  m.indices.clear();
  const size_t n = pts.size();
  if (n >= 2) {
    for (size_t i = 0; i < n; ++i) {
      const Vector3 prev = (i > 0) ? pts[i - 1] : (loop ? pts[n - 1] : pts[i]);
      const Vector3 next = (i + 1 < n) ? pts[i + 1] : (loop ? pts[0] : pts[i]);
      // The direction runs from the previous to the next point, so both segments at a corner share
      // its vertices. If those two points coincide it would be zero, hence the fallback.
      Vector3 tangent = next - prev;
      if (glm::length(tangent) < kEpsilon) tangent = Vec3::right;
      const Vector3 toEye = eye - pts[i];
      Vector3 side = glm::cross(tangent, toEye);
      // A line pointing straight at the eye has no sideways direction, and normalizing the zero
      // vector would give NaN.
      side = glm::length(side) > kEpsilon ? glm::normalize(side) : Vec3::up;
      const float half = widths[i] * 0.5f;
      const float u = float(i) / float(n - 1);
      m.vertices.push_back(pts[i] - side * half);
      m.vertices.push_back(pts[i] + side * half);
      const Vector3 nrm = glm::length(toEye) > kEpsilon ? glm::normalize(toEye) : Vec3::back;
      m.normals.insert(m.normals.end(), {nrm, nrm});
      m.uv.insert(m.uv.end(), {{u, 0.0f}, {u, 1.0f}});
      m.colors.insert(m.colors.end(), {colors[i], colors[i]});
    }
    const auto segs = static_cast<uint32_t>(loop ? n : n - 1);
    for (uint32_t i = 0; i < segs; ++i) {
      // The modulo matters only for the closing segment of a loop: with 4 points, i = 3 gives a =
      // 6, b = 7, c = 0, d = 1.
      const uint32_t a = 2 * i, b = a + 1, c = 2 * ((i + 1) % uint32_t(n)), d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  }
  m.MarkDirty();
}

void LineRenderer::Reserve(size_t points) {
  positions.reserve(points);
  world_.reserve(points);
  widths_.reserve(points);
  colors_.reserve(points);
  mesh_.Reserve(2 * points, 6 * points);
}

const Mesh* LineRenderer::PrepareMesh(const Camera& camera, Matrix4x4& model) {
  const size_t n = positions.size();
  if (n < 2) return nullptr;
  world_.resize(n);
  widths_.resize(n);
  colors_.resize(n);
  const Transform* t = transform();
  for (size_t i = 0; i < n; ++i) {
    const float f = float(i) / float(n - 1);
    world_[i] = useWorldSpace ? positions[i] : t->TransformPoint(positions[i]);
    widths_[i] = startWidth + (endWidth - startWidth) * f;
    colors_[i] = Color::Lerp(startColor, endColor, f);
  }
  BuildRibbon(mesh_, world_, widths_, colors_, camera.transform()->position(), loop);
  // The vertices are already in world space, so the model matrix must not move them again.
  model = Matrix4x4(1.0f);
  return &mesh_;
}

}  // namespace Engine
