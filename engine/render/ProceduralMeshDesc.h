#pragma once
// A procedural mesh described by its shape name and parameters, so content (which has no mesh
// files) can give a MeshFilter its mesh: {"shape": "Box", "size": [1, 2, 1]}. Parameters left out
// take the shape's own defaults (see ProceduralMesh). Equal descriptions share one mesh.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class Mesh;

struct ProceduralMeshDesc {
  std::string shape;                 // Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Torus, Heart,
                                     // Star, Diamond, Extrude; empty: no mesh
  std::optional<Vector3> size;       // Box: x y z; Plane, Quad: x y; Heart: x
  std::optional<float> radius;       // Sphere, Capsule, Cylinder, Cone, Torus (ring), Star (outer), Diamond
  std::optional<float> height;       // Capsule, Cylinder, Cone, Diamond
  std::optional<float> depth;        // Heart, Star, Extrude
  std::optional<float> tube;         // Torus
  std::optional<float> innerRadius;  // Star
  std::optional<int> segments;  // Sphere (longitude), Capsule, Cylinder, Cone, Torus, Heart, Diamond (facets)
  std::optional<int> sides;     // Sphere (latitude), Torus
  std::optional<int> points;    // Star
  std::optional<int> divisions;  // Plane, Quad
  std::vector<Vector2> outline;  // Extrude

  static const std::vector<std::string>& ShapeNames();
  // Empty when the description can be built, else why not.
  std::string Validate() const;
  // The mesh (shared with equal descriptions); null for no shape or an invalid description.
  std::shared_ptr<Mesh> Build() const;
  // A canonical text of the description (the sharing key).
  std::string Describe() const;

 private:
  void AddCoarse(Mesh& mesh) const;
};

}  // namespace Engine
