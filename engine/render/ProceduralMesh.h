#pragma once
// Meshes made in code, for content without art files. Sizes are in world units and every mesh is
// centred on its origin unless noted. All have normals and uv; front faces wind clockwise.

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {

class ProceduralMesh {
 public:
  static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
  // Along Y: total height includes the two hemispheres.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Base at y = -height/2, apex at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // In the XZ plane facing +Y, `size` across, `divisions` quads per side.
  static std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(10.0f), int divisions = 10);
  // In the XY plane facing -Z (towards a camera that looks along +Z); `divisions` quads per side
  // (a flat mesh that bends, like a banner, needs inner vertices).
  static std::shared_ptr<Mesh> Quad(const Vector2& size = Vector2(1.0f), int divisions = 1);
  // Around Y: ring radius and tube radius.
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.2f, int segments = 24,
                                     int sides = 12);
  // Shapes extruded along Z by `depth`, front face towards -Z; roughly `size` wide.
  static std::shared_ptr<Mesh> Heart(float size = 1.0f, float depth = 0.25f, int segments = 48);
  static std::shared_ptr<Mesh> Star(int points = 5, float outerRadius = 0.5f, float innerRadius = 0.2f,
                                    float depth = 0.2f);
  // A cut gem standing on its point: crown above y = 0, pavilion below.
  static std::shared_ptr<Mesh> Diamond(float radius = 0.5f, float height = 1.0f, int facets = 8);
  // A simple polygon (either winding, no self intersections) in the XY plane extruded along Z.
  static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& outline, float depth);

  // Triangulates a simple polygon by ear clipping; returns index triples, clockwise seen from -Z.
  static std::vector<uint32_t> Triangulate(const std::vector<Vector2>& polygon);
  // Swaps triangles whose winding disagrees with their vertex normals.
  static void OrientToNormals(Mesh& mesh);
};

}  // namespace Engine
