#pragma once
// Triangle mesh with readable vertex arrays. Code may bend or recolour it in place (a board mesh,
// road vertex colours) and then call MarkDirty() so the renderer uploads it again.
// Winding: front faces are clockwise seen from the front, so cross(b - a, c - a) points outwards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/GpuResource.h"

namespace Engine {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name(std::move(name)) {}
  ~Mesh() { GpuGarbage::Release(gpu); }
  Mesh(const Mesh& o)
      : name(o.name),
        vertices(o.vertices),
        normals(o.normals),
        uv(o.uv),
        uv2(o.uv2),
        colors(o.colors),
        indices(o.indices),
        subMeshes(o.subMeshes),
        bounds_(o.bounds_) {}
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  // empty or one per vertex
  std::vector<Vector2> uv;       // empty or one per vertex
  std::vector<Vector2> uv2;      // second UV set (a_UV2): effect data such as packed shine values
  std::vector<Color> colors;     // empty (white) or one per vertex
  std::vector<uint32_t> indices;
  // Index ranges drawn with the renderer's materials in order; empty = one range of all indices.
  struct SubMesh {
    uint32_t start = 0, count = 0;
  };
  std::vector<SubMesh> subMeshes;

  // Call after editing the arrays: the renderer re-uploads and bounds are recomputed.
  void MarkDirty();
  // Call after editing colours or texture coordinates only: the renderer re-uploads, and the
  // bounds, which only positions move, are kept (a road fading every frame has thousands).
  void MarkAttributesDirty() {
    ++version_;
    coarse.reset();
  }
  void Clear();
  // Room for this many vertices (positions, normals, uv, colours) and indices, so a mesh rebuilt
  // every frame does not grow its arrays in play.
  void Reserve(size_t vertexCount, size_t indexCount);
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const { return indices.size() / 3; }
  uint64_t version() const { return version_; }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int i) const;

  // Appends another mesh transformed by `m` (for building compound shapes).
  void Append(const Mesh& other, const Matrix4x4& m = Matrix4x4(1.0f));

  // The same shape with fewer triangles, drawn instead where it is so small on screen that
  // the two differ by less than half a pixel; `coarseError` is how far (mesh units) the coarse
  // surface strays from this one at most. Round procedural shapes have one; editing the arrays
  // (MarkDirty, Clear) drops it, and copies are made without it.
  std::shared_ptr<const Mesh> coarse;
  float coarseError = 0.0f;

  mutable GpuHandle gpu;

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace Engine
