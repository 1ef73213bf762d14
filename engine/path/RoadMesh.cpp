#include "engine/path/RoadMesh.h"

#include "engine/core/Transform.h"
#include "engine/path/VertexPath.h"

namespace Engine {

void BuildRoadMesh(const VertexPath& path, const RoadMeshSettings& settings, RoadMeshData& out) {
  const int n = path.NumPoints();
  out.positions.clear();
  out.normals.clear();
  out.uvs.clear();
  out.colors.clear();
  out.indices.clear();
  ++out.version;
  if (n < 2) return;

  // The path answers in world space; Local output maps back through the holder's inverse matrix.
  const Transform* t = path.transform();
  const Matrix4x4 toOut =
      settings.space == RoadMeshSpace::Local && t ? t->worldToLocalMatrix() : Matrix4x4(1.0f);
  const glm::mat3 toOutDir(toOut);
  const float half = settings.width * 0.5f;
  const float vPerUnit = settings.width > 0.0f ? settings.textureTiling / settings.width : 0.0f;
  const auto& distances = path.cumulativeLengthAtEachVertex();

  out.positions.reserve(static_cast<size_t>(2 * n));
  out.normals.reserve(static_cast<size_t>(2 * n));
  out.uvs.reserve(static_cast<size_t>(2 * n));
  out.colors.assign(static_cast<size_t>(2 * n), settings.color);
  for (int i = 0; i < n; ++i) {
    const Vector3 p = path.GetPoint(i);
    const Vector3 tangent = path.GetTangent(i);
    const Vector3 side = path.GetNormal(i);  // right-hand side, kept horizontal
    // Faces point this way: cross(b - a, c - a) of each triangle is along it.
    const Vector3 up = glm::normalize(glm::cross(tangent, side));
    const Vector3 left = Vector3(toOut * Vector4(p - side * half, 1.0f));
    const Vector3 right = Vector3(toOut * Vector4(p + side * half, 1.0f));
    const Vector3 normal = glm::normalize(toOutDir * up);
    const float v = distances[static_cast<size_t>(i)] * vPerUnit;
    out.positions.push_back(left);
    out.positions.push_back(right);
    out.normals.push_back(normal);
    out.normals.push_back(normal);
    out.uvs.emplace_back(0.0f, v);
    out.uvs.emplace_back(1.0f, v);
  }
  out.indices.reserve(static_cast<size_t>(6 * (n - 1)));
  for (int i = 0; i + 1 < n; ++i) {
    const uint32_t l0 = static_cast<uint32_t>(2 * i);
    const uint32_t r0 = l0 + 1;
    const uint32_t l1 = l0 + 2;
    const uint32_t r1 = l0 + 3;
    // Wound so that cross(b - a, c - a) points along the surface normal.
    out.indices.insert(out.indices.end(), {l0, l1, r0, r0, l1, r1});
  }
}

}  // namespace Engine
