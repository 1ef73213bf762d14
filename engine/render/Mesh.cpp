/*
 * Keeps a mesh's derived data in step with its arrays. MarkDirty raises the version, drops the
 * coarse mesh and recomputes the bounds, and Clear and Append end with it, so their callers need
 * not call it. RecalculateNormals raises the version itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace Engine {

void Mesh::MarkDirty() {
  ++version_;
  coarse.reset();
  RecalculateBounds();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  uv2.clear();
  colors.clear();
  indices.clear();
  subMeshes.clear();
  MarkDirty();
}

// Reserves no room for `uv2`, which still grows on demand.
void Mesh::Reserve(size_t vertexCount, size_t indexCount) {
  vertices.reserve(vertexCount);
  normals.reserve(vertexCount);
  uv.reserve(vertexCount);
  colors.reserve(vertexCount);
  indices.reserve(indexCount);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The cross product is left unnormalized: its length is twice the triangle's area, so large
    // triangles weigh more in the normals of shared vertices.
    const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // Vertices used by no triangle, or only by degenerate ones, have a zero sum and point up
    // instead of dividing by zero.
    n = len > kEpsilon ? n / len : Vec3::up;
  }
  // Positions did not move, so the bounds still hold.
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from an inverted box that the first vertex replaces. The upper corner needs -max(),
  // because min() is the smallest positive float and would be wrong for a mesh with only negative
  // coordinates.
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const auto& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

Mesh::SubMesh Mesh::GetSubMesh(int i) const {
  // Without sub-meshes any index gives the whole range; otherwise an index out of range is clamped
  // to the first or last one.
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return subMeshes[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(subMeshes.size()) - 1))];
}

// `other` must be a different mesh, since the loops read its sizes while this one grows.
void Mesh::Append(const Mesh& other, const Matrix4x4& m) {
  const auto base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
  // needs a matrix that can be inverted.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirroring matrix reverses the winding, so two corners of each triangle are swapped back:
  // with base 4, the triangle 0, 1, 2 becomes 4, 6, 5.
  const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
  // Keep optional arrays aligned when one side has them and the other does not.
  const bool wantNormals = !normals.empty() || !other.normals.empty();
  const bool wantUv = !uv.empty() || !other.uv.empty();
  const bool wantColors = !colors.empty() || !other.colors.empty();
  if (wantNormals) normals.resize(base, Vec3::up);
  if (wantUv) uv.resize(base, Vector2(0.0f));
  if (wantColors) colors.resize(base, Color::White());
  for (size_t i = 0; i < other.vertices.size(); ++i) {
    vertices.push_back(Vector3(m * Vector4(other.vertices[i], 1.0f)));
    if (wantNormals) {
      normals.push_back(i < other.normals.size() ? glm::normalize(nm * other.normals[i]) : Vec3::up);
    }
    if (wantUv) uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2(0.0f));
    if (wantColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::White());
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[flip ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[flip ? i + 1 : i + 2]);
  }
  MarkDirty();
}

}  // namespace Engine
