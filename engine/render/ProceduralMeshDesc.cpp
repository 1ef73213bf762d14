/*
 * Turns a description into a mesh: Build validates it, writes it out as a text key, and returns
 * the live mesh under that key or makes a new one through ProceduralMesh. New round shapes also
 * get a coarser copy, with a bound on how far it strays, before they are shared. The table of
 * shared meshes is static and has no lock, so calls to Build must not overlap. Holders of equal
 * descriptions get the same object, so a change to it reaches them all.
 */
#include "engine/render/ProceduralMeshDesc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"

namespace Engine {

// A name added here also needs a branch in Build; without one the description passes Validate and
// Build still returns null.
const std::vector<std::string>& ProceduralMeshDesc::ShapeNames() {
  static const std::vector<std::string> names = {"Box",   "Sphere", "Capsule", "Cylinder",
                                                 "Cone",  "Plane",  "Quad",    "Torus",
                                                 "Heart", "Star",   "Diamond", "Extrude"};
  return names;
}

std::string ProceduralMeshDesc::Validate() const {
  // No shape counts as valid, so an empty result does not promise a mesh: Build returns null for
  // it.
  if (shape.empty()) return {};
  const auto& names = ShapeNames();
  if (std::find(names.begin(), names.end(), shape) == names.end()) {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    return "unknown shape '" + shape + "' (" + list + ")";
  }
  // Parameters are checked even when the shape ignores them, so a Box with radius -1 is refused.
  // Those left out pass.
  for (const auto* v : {&radius, &height, &depth, &tube, &innerRadius})
    if (*v && **v <= 0.0f) return "sizes must be above 0";
  // z matters for a Box alone; a flat shape may leave it at 0.
  if (size && (size->x <= 0.0f || size->y <= 0.0f || (shape == "Box" && size->z <= 0.0f)))
    return "sizes must be above 0";
  if ((segments && *segments < 3) || (sides && *sides < 3) || (points && *points < 3))
    return "segments, sides and points must be at least 3";
  if (divisions && *divisions < 1) return "divisions must be at least 1";
  if (shape == "Extrude" && outline.size() < 3) return "an extruded outline needs at least 3 points";
  return {};
}

// Parameters appear in a fixed order and only when set: a Box of size (1, 2, 1) gives "Box size
// 1,2,1". A default spelled out makes another key, so "Sphere" and "Sphere radius 0.5" are built
// separately though they look the same.
std::string ProceduralMeshDesc::Describe() const {
  // Built for every procedural mesh a scene makes, so numbers go through to_chars, not a stream.
  std::string s = shape;
  char buf[32];
  auto num = [&](auto v) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // different sizes do not fall together under one key. It also ignores the locale.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
  };
  if (size) {
    s += " size ";
    num(size->x);
    s += ',';
    num(size->y);
    s += ',';
    num(size->z);
  }
  auto f = [&](const char* n, const auto& v) {
    if (!v) return;
    s += ' ';
    s += n;
    s += ' ';
    num(*v);
  };
  f("radius", radius);
  f("height", height);
  f("depth", depth);
  f("tube", tube);
  f("inner", innerRadius);
  f("segments", segments);
  f("sides", sides);
  f("points", points);
  f("divisions", divisions);
  if (!outline.empty()) {
    s += " outline";
    for (const Vector2& p : outline) {
      s += ' ';
      num(p.x);
      s += ',';
      num(p.y);
    }
  }
  return s;
}

std::shared_ptr<Mesh> ProceduralMeshDesc::Build() const {
  if (shape.empty() || !Validate().empty()) return nullptr;
  // Weak pointers let a mesh go when its last user drops it. The dead entry stays until the same
  // description is built again, which replaces it.
  static std::unordered_map<std::string, std::weak_ptr<Mesh>> shared;
  const std::string key = Describe();
  if (auto it = shared.find(key); it != shared.end())
    if (auto m = it->second.lock()) return m;

  const Vector3 sz = size.value_or(Vector3(1.0f));
  std::shared_ptr<Mesh> m;
  if (shape == "Box") {
    m = ProceduralMesh::Box(sz);
  } else if (shape == "Sphere") {
    m = ProceduralMesh::Sphere(radius.value_or(0.5f), segments.value_or(24), sides.value_or(16));
  } else if (shape == "Capsule") {
    m = ProceduralMesh::Capsule(radius.value_or(0.5f), height.value_or(2.0f), segments.value_or(16));
  } else if (shape == "Cylinder") {
    m = ProceduralMesh::Cylinder(radius.value_or(0.5f), height.value_or(2.0f), segments.value_or(24));
  } else if (shape == "Cone") {
    m = ProceduralMesh::Cone(radius.value_or(0.5f), height.value_or(1.0f), segments.value_or(24));
  } else if (shape == "Plane") {
    // Does not use `sz`: a plane without a size is 10 by 10, not 1 by 1.
    m = ProceduralMesh::Plane(size ? Vector2(size->x, size->y) : Vector2(10.0f), divisions.value_or(10));
  } else if (shape == "Quad") {
    m = ProceduralMesh::Quad(Vector2(sz.x, sz.y), divisions.value_or(1));
  } else if (shape == "Torus") {
    m = ProceduralMesh::Torus(radius.value_or(0.5f), tube.value_or(0.2f), segments.value_or(24),
                              sides.value_or(12));
  } else if (shape == "Heart") {
    m = ProceduralMesh::Heart(sz.x, depth.value_or(0.25f), segments.value_or(48));
  } else if (shape == "Star") {
    m = ProceduralMesh::Star(points.value_or(5), radius.value_or(0.5f), innerRadius.value_or(0.2f),
                             depth.value_or(0.2f));
  } else if (shape == "Diamond") {
    m = ProceduralMesh::Diamond(radius.value_or(0.5f), height.value_or(1.0f), segments.value_or(8));
  } else if (shape == "Extrude") {
    m = ProceduralMesh::Extrude(outline, depth.value_or(0.2f));
  }
  // Done before sharing, so a mesh found in the table already has its coarse copy.
  if (m) AddCoarse(*m);
  if (m) shared[key] = m;
  return m;
}

// Round shapes with half the segments each way, and how far that strays: a circle of radius r cut
// into n straight pieces lies within r (1 - cos(pi / n)) of the true one, and so of the finer cut;
// a surface cut both ways (a sphere's rows and columns) strays most inside its patches, within
// r (1 - cos(pi / n) cos(pi / m)).
void ProceduralMeshDesc::AddCoarse(Mesh& m) const {
  constexpr float kPi = 3.14159265f;
  auto sag = [&](float r, int n) { return r * (1.0f - std::cos(kPi / float(n))); };
  auto sag2 = [&](float r, int n, int m) { return r * (1.0f - std::cos(kPi / float(n)) * std::cos(kPi / float(m))); };
  const float r = radius.value_or(0.5f);
  std::shared_ptr<Mesh> c;
  float error = 0.0f;
  if (shape == "Sphere") {
    const int lon = segments.value_or(24), lat = sides.value_or(16);
    // Halving must leave at least 6 columns and 4 rows; finer limits than that keep their single
    // mesh.
    if (lon < 12 || lat < 8) return;
    // Calls ProceduralMesh rather than Build, so the copy is not shared and gets no coarser copy
    // of its own.
    c = ProceduralMesh::Sphere(r, lon / 2, lat / 2);
    // 8 rows over half a turn bend like 16 over a full one. The default sphere (radius 0.5, 24 by
    // 16) gives 0.5 * (1 - cos 15° * cos 11.25°), about 0.026.
    error = sag2(r, lon / 2, 2 * (lat / 2));  // rows span half a turn
  } else if (shape == "Capsule") {
    const int segs = segments.value_or(16);
    if (segs < 12) return;
    c = ProceduralMesh::Capsule(r, height.value_or(2.0f), segs / 2);
    // Must give the row count Capsule picks for segs / 2 segments: 16 segments become 8, and both
    // sides arrive at 8 rows.
    const int lat = std::max(4, segs / 4) * 2;  // as the capsule lays out its caps' rows
    error = sag2(r, segs / 2, 2 * lat);
  } else if (shape == "Cylinder" || shape == "Cone") {
    const int segs = segments.value_or(24);
    if (segs < 12) return;
    c = shape == "Cylinder" ? ProceduralMesh::Cylinder(r, height.value_or(2.0f), segs / 2)
                            : ProceduralMesh::Cone(r, height.value_or(1.0f), segs / 2);
    // Straight along the side, so only the circle's cut counts; a cone's base is its widest
    // circle. Radius 0.5 at 12 pieces strays by about 0.017.
    error = sag(r, segs / 2);
  } else if (shape == "Torus") {
    const int segs = segments.value_or(24), rings = sides.value_or(12);
    if (segs < 12 || rings < 8) return;
    const float t = tube.value_or(0.2f);
    c = ProceduralMesh::Torus(r, t, segs / 2, rings / 2);
    // The large circle is measured at the outer rim, r + t, where it strays most. The defaults
    // give about 0.024 + 0.027 = 0.051.
    error = sag(r + t, segs / 2) + sag(t, rings / 2);  // a ring of rings: the two add up
  }
  // Shapes without a branch above, such as Box or Heart, arrive here with no copy.
  if (!c || c->triangleCount() >= m.triangleCount()) return;
  m.coarse = std::move(c);
  m.coarseError = error;
}

}  // namespace Engine
