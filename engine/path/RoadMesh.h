#pragma once
// Turns a vertex path into a flat strip mesh along the course: one vertex pair per path sample
// (vertex 2i on the left edge, 2i + 1 on the right), UVs across (u) and tiling along (v) the road,
// and per-vertex colours that other code may rewrite (distance fading). The result is plain data;
// the renderer turns it into its own mesh.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {

class VertexPath;

struct RoadMeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;  // triangles; cross(b - a, c - a) points along the normal
  uint32_t version = 0;           // bumped whenever the data changes, so a renderer re-uploads
};

enum class RoadMeshSpace : int32_t {
  Local = 0,  // in the path holder's local space (the mesh sits on the path's own object)
  World = 1,  // in world space (the mesh sits on an object at the origin)
};

struct RoadMeshSettings {
  float width = 2.0f;          // full width of the strip
  float textureTiling = 1.0f;  // texture repeats per `width` of road length
  RoadMeshSpace space = RoadMeshSpace::Local;
  Color color = Color::White();
};

// Builds the strip into `out` (its buffers are reused).
void BuildRoadMesh(const VertexPath& path, const RoadMeshSettings& settings, RoadMeshData& out);

}  // namespace Engine
