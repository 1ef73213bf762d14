/*
 * Builds meshes by appending vertices, normals, uv and index triples to one growing Mesh, out of
 * curved grids, flat caps, quads and single triangles. A builder must get its normals right but
 * not its winding: the closing Finish call turns the triangles to agree with the normals. Faces
 * that meet at a hard edge get vertices of their own, so their normals stay apart. Heart and Star
 * only make an outline and leave the solid to Extrude, whose caps are cut into triangles by ear
 * clipping.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// A grid of (u, v) samples of a surface: pos(u, v) and normal(u, v), u and v in [0, 1].
template <class PosFn, class NormFn>
void AddSurface(Mesh& m, int us, int vs, PosFn pos, NormFn normal) {
  // Indices start from the vertices already present, so several surfaces can go into one mesh.
  // `us` and `vs` must be at least 1, since both are divisors. The loops include the last column,
  // so a closed shape holds its seam twice, with u = 0 and with u = 1, and the texture does not
  // run backwards across the last cell.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= vs; ++j) {
    for (int i = 0; i <= us; ++i) {
      const float u = float(i) / float(us), v = float(j) / float(vs);
      m.vertices.push_back(pos(u, v));
      m.normals.push_back(normal(u, v));
      m.uv.push_back({u, v});
    }
  }
  const auto row = static_cast<uint32_t>(us + 1);
  for (int j = 0; j < vs; ++j) {
    for (int i = 0; i < us; ++i) {
      // With us = 2 and vs = 1 a row has 3 vertices, and the first cell is a = 0, b = 1, c = 3, d
      // = 4, giving triangles 0 3 1 and 1 3 4.
      const uint32_t a = base + uint32_t(j) * row + uint32_t(i), b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
}

// A flat convex-or-not polygon cap (points in order) with one normal.
void AddCap(Mesh& m, const std::vector<Vector3>& pts, const std::vector<Vector2>& flat, Vector3 n) {
  // `pts` and `flat` must match in length and order: flat[i] is the 2D place of pts[i] and drives
  // both the uv and the triangulation.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  Vector2 lo(1e9f), hi(-1e9f);
  for (auto p : flat) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The uv spans the outline's bounding box; the kEpsilon floor avoids dividing by zero when the
  // points all share an x or a y.
  const Vector2 span = glm::max(hi - lo, Vector2(kEpsilon));
  for (size_t i = 0; i < pts.size(); ++i) {
    m.vertices.push_back(pts[i]);
    m.normals.push_back(n);
    m.uv.push_back((flat[i] - lo) / span);
  }
  for (uint32_t idx : ProceduralMesh::Triangulate(flat)) m.indices.push_back(base + idx);
}

// The corners must go round the face in order, as the quad is split along a-c; which way round
// does not matter once Finish has run.
void AddQuadFace(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangleFace(Mesh& m, Vector3 a, Vector3 b, Vector3 c) {
  // The normal depends on the corner order, so it may point either way. A triangle with almost no
  // area takes the up vector, because a zero vector cannot be normalized.
  Vector3 n = glm::cross(b - a, c - a);
  n = glm::length(n) > kEpsilon ? glm::normalize(n) : Vec3::up;
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c});
  m.normals.insert(m.normals.end(), {n, n, n});
  m.uv.insert(m.uv.end(), {{0, 0}, {0.5f, 1}, {1, 0}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Has to run after the last normal is written, since the winding is derived from the normals.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
  ProceduralMesh::OrientToNormals(*m);
  m->MarkDirty();
  return m;
}

// Shoelace sum, positive for a counter-clockwise outline: the unit square (0,0) (1,0) (1,1) (0,1)
// adds 0 + 1 + 1 + 0 and gives 1. An empty outline gives 0.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of triangle a, b, c: above 0 when c lies left of the line from a to b, 0
// when the three are in line.
float Cross2(Vector2 a, Vector2 b, Vector2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

void ProceduralMesh::OrientToNormals(Mesh& m) {
  if (m.normals.size() != m.vertices.size()) return;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3& a = m.vertices[m.indices[i]];
    const Vector3& b = m.vertices[m.indices[i + 1]];
    const Vector3& c = m.vertices[m.indices[i + 2]];
    // The sum of the three corner normals stands for the face, so smooth surfaces, whose corners
    // differ, work like flat ones. Triangles without area, as at a sphere's poles, give a dot
    // product of about 0, and their order does not matter.
    const Vector3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

std::vector<uint32_t> ProceduralMesh::Triangulate(const std::vector<Vector2>& poly) {
  std::vector<uint32_t> out;
  if (poly.size() < 3) return out;
  std::vector<uint32_t> idx(poly.size());
  for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // Only the index list is reversed, so the result still refers to the caller's point order.
  if (SignedArea(poly) < 0.0f) std::reverse(idx.begin(), idx.end());  // work counter-clockwise
  size_t guard = idx.size() * idx.size() + 8;
  while (idx.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (Cross2(a, b, c) <= 0.0f) continue;  // reflex corner
      bool inside = false;
      for (uint32_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        const Vector2 p = poly[j];
        // No other remaining point may lie in the candidate ear. Points on its border count as
        // inside, so an ear is not cut along a line that touches the outline elsewhere.
        if (Cross2(a, b, p) >= 0.0f && Cross2(b, c, p) >= 0.0f && Cross2(c, a, p) >= 0.0f) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      // Counter-clockwise in XY is clockwise seen from -Z (looking along +Z with +X right).
      out.insert(out.end(), {ia, ic, ib});
      // Dropping the ear's tip leaves a smaller polygon. For the unit square, corner 0 goes first
      // with triangle 3 1 0, and the remaining 1 2 3 is written after the loop as 1 3 2: n points
      // give n - 2 triangles.
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: give up on the rest rather than loop
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[2], idx[1]});
  return out;
}

std::shared_ptr<Mesh> ProceduralMesh::Box(const Vector3& size) {
  auto m = std::make_shared<Mesh>("Box");
  const Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};
  for (int ax = 0; ax < 3; ++ax) {
    for (float s : {1.0f, -1.0f}) {
      // The face's two edge directions are the next axes in turn, so for Y they are Z and X.
      // Multiplying by `h` picks that axis' half size: a size of (1, 2, 1) puts the top face's
      // centre at (0, 1, 0).
      const Vector3 n = axes[ax] * s, u = axes[(ax + 1) % 3], v = axes[(ax + 2) % 3];
      const Vector3 c = n * h, du = u * h, dv = v * h;
      AddQuadFace(*m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
    }
  }
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float r, int lon, int lat) {
  auto m = std::make_shared<Mesh>("Sphere");
  auto dir = [](float u, float v) {
    // u goes once round Y and v climbs from the south pole (-90 degrees) to the north pole. The
    // result has length 1, so it serves as the normal and, times r, as the position.
    const float th = u * 2.0f * kPi, ph = (v - 0.5f) * kPi;
    return Vector3(std::cos(ph) * std::cos(th), std::sin(ph), std::cos(ph) * std::sin(th));
  };
  AddSurface(
      *m, lon, lat, [&](float u, float v) { return dir(u, v) * r; }, dir);
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Capsule(float r, float height, int segs) {
  auto m = std::make_shared<Mesh>("Capsule");
  // Half the length of the straight middle: radius 0.5 and height 2 give 0.5, with the poles at y
  // = -1 and 1. A height below 2r gives 0, so the shape becomes a sphere of radius r and ends up
  // taller than asked.
  const float half = std::max(0.0f, height * 0.5f - r);
  // Kept even so that each cap gets half the rows; 16 segments give 16, thus 8 per cap. AddCoarse
  // in ProceduralMeshDesc repeats this formula for its error, so change both together.
  const int lat = std::max(4, segs / 2) * 2;
  auto dir = [](float u, float v) {
    const float th = u * 2.0f * kPi, ph = (v - 0.5f) * kPi;
    return Vector3(std::cos(ph) * std::cos(th), std::sin(ph), std::cos(ph) * std::sin(th));
  };
  // The equator row is duplicated so the straight middle has its own vertices.
  AddSurface(
      *m, segs, lat / 2, [&](float u, float v) { return dir(u, v * 0.5f) * r - Vector3(0, half, 0); },
      [&](float u, float v) { return dir(u, v * 0.5f); });
  // The middle band keeps the equator's horizontal normals, which match the caps' edge rows, so no
  // crease shows in the shading.
  AddSurface(
      *m, segs, 1,
      [&](float u, float v) { return dir(u, 0.5f) * r + Vector3(0, (v * 2.0f - 1.0f) * half, 0); },
      [&](float u, float) { return dir(u, 0.5f); });
  AddSurface(
      *m, segs, lat / 2, [&](float u, float v) { return dir(u, 0.5f + v * 0.5f) * r + Vector3(0, half, 0); },
      [&](float u, float v) { return dir(u, 0.5f + v * 0.5f); });
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float r, float height, int segs) {
  auto m = std::make_shared<Mesh>("Cylinder");
  const float h = height * 0.5f;
  auto ring = [&](float u) { return Vector3(std::cos(u * 2 * kPi), 0, std::sin(u * 2 * kPi)); };
  AddSurface(
      *m, segs, 1, [&](float u, float v) { return ring(u) * r + Vector3(0, -h + v * height, 0); },
      [&](float u, float) { return ring(u); });
  for (float s : {1.0f, -1.0f}) {
    std::vector<Vector3> pts;
    std::vector<Vector2> flat;
    // Stops before `segs`, unlike the side's grid: the cap's polygon closes itself, and a repeated
    // first point would add an edge without length.
    for (int i = 0; i < segs; ++i) {
      const Vector3 p = ring(float(i) / float(segs)) * r;
      pts.push_back(p + Vector3(0, h * s, 0));
      flat.push_back({p.x, p.z});
    }
    AddCap(*m, pts, flat, Vector3(0, s, 0));
  }
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Cone(float r, float height, int segs) {
  auto m = std::make_shared<Mesh>("Cone");
  // The side runs inwards by r over `height`, so its normal rises by r / height for each unit
  // outwards: radius 0.5 and height 1 give (1, 0.5) before normalizing. The height must not be 0.
  const float h = height * 0.5f, slope = r / height;
  auto ring = [&](float u) { return Vector3(std::cos(u * 2 * kPi), 0, std::sin(u * 2 * kPi)); };
  // The radius shrinks to 0 at the top, but the tip keeps one vertex per column, each with its own
  // side's normal.
  AddSurface(
      *m, segs, 1, [&](float u, float v) { return ring(u) * (r * (1 - v)) + Vector3(0, -h + v * height, 0); },
      [&](float u, float) { return glm::normalize(ring(u) + Vector3(0, slope, 0)); });
  std::vector<Vector3> pts;
  std::vector<Vector2> flat;
  for (int i = 0; i < segs; ++i) {
    const Vector3 p = ring(float(i) / float(segs)) * r;
    pts.push_back(p + Vector3(0, -h, 0));
    flat.push_back({p.x, p.z});
  }
  AddCap(*m, pts, flat, Vec3::down);
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Plane(const Vector2& size, int div) {
  auto m = std::make_shared<Mesh>("Plane");
  div = std::max(1, div);
  AddSurface(
      *m, div, div, [&](float u, float v) { return Vector3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y); },
      [](float, float) { return Vec3::up; });
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Quad(const Vector2& size, int div) {
  auto m = std::make_shared<Mesh>("Quad");
  const Vector2 h = size * 0.5f;
  if (div <= 1) {
    AddQuadFace(*m, {-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, Vec3::back);
  } else {
    AddSurface(
        *m, div, div, [&](float u, float v) { return Vector3((u - 0.5f) * size.x, (v - 0.5f) * size.y, 0); },
        [](float, float) { return Vec3::back; });
  }
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Torus(float R, float tube, int segs, int sides) {
  auto m = std::make_shared<Mesh>("Torus");
  // Direction from the tube's centre line to its surface, so it is both the normal and, times
  // `tube`, the offset. With R = 0.5 and tube = 0.2 the ring reaches from 0.3 to 0.7 off the axis.
  auto normal = [&](float u, float v) {
    const float th = u * 2 * kPi, ph = v * 2 * kPi;
    return Vector3(std::cos(ph) * std::cos(th), std::sin(ph), std::cos(ph) * std::sin(th));
  };
  AddSurface(
      *m, segs, sides,
      [&](float u, float v) {
        const float th = u * 2 * kPi;
        return Vector3(std::cos(th), 0, std::sin(th)) * R + normal(u, v) * tube;
      },
      normal);
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Extrude(const std::vector<Vector2>& outline, float depth) {
  auto m = std::make_shared<Mesh>("Extrusion");
  // Too few points give a mesh without vertices rather than null, so Heart and Star can set its
  // name unchecked.
  if (outline.size() < 3) return m;
  const float h = depth * 0.5f;
  std::vector<Vector3> front, back;
  for (auto p : outline) {
    front.push_back({p.x, p.y, -h});
    back.push_back({p.x, p.y, h});
  }
  AddCap(*m, front, outline, Vec3::back);
  AddCap(*m, back, outline, Vec3::forward);
  const bool ccw = SignedArea(outline) > 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vector2 e = b - a;
    // A repeated point makes an edge without length, which has no normal and needs no wall.
    if (glm::length(e) < kEpsilon) continue;
    Vector2 n2 = glm::normalize(Vector2(e.y, -e.x));  // right of the edge: outwards for ccw
    if (!ccw) n2 = -n2;
    const Vector3 n(n2, 0.0f);
    AddQuadFace(*m, {a, -h}, {b, -h}, {b, h}, {a, h}, n);
  }
  return Finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::Heart(float size, float depth, int segs) {
  std::vector<Vector2> pts;
  // The classic heart curve, scaled so it is about `size` across.
  for (int i = 0; i < segs; ++i) {
    const float t = float(i) / float(segs) * 2 * kPi;
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The raw curve spans -16 to 16 in x and about -17 to 12 in y; adding 2.5 centres it
    // vertically. It runs clockwise, which Extrude accepts.
    pts.push_back(Vector2(x, y + 2.5f) * (size / 34.0f));
  }
  auto m = Extrude(pts, depth);
  m->name = "Heart";
  return m;
}

std::shared_ptr<Mesh> ProceduralMesh::Star(int points, float outer, float inner, float depth) {
  std::vector<Vector2> pts;
  points = std::max(3, points);
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up, so the first tip points along +Y; tips and notches then alternate, 36
    // degrees apart for 5 points.
    const float a = kPi * 0.5f + float(i) * kPi / float(points);
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  auto m = Extrude(pts, depth);
  m->name = "Star";
  return m;
}

std::shared_ptr<Mesh> ProceduralMesh::Diamond(float r, float height, int facets) {
  auto m = std::make_shared<Mesh>("Diamond");
  facets = std::max(3, facets);
  // For height 1 the flat top lies at y = 0.3 and the point at y = -0.7, so the origin sits at the
  // widest ring, not at mid height.
  const float crown = height * 0.3f, table = r * 0.6f;
  const Vector3 apex(0, -(height - crown), 0), top(0, crown, 0);
  for (int i = 0; i < facets; ++i) {
    const float a0 = float(i) / float(facets) * 2 * kPi, a1 = float(i + 1) / float(facets) * 2 * kPi;
    const Vector3 g0(std::cos(a0) * r, 0, std::sin(a0) * r), g1(std::cos(a1) * r, 0, std::sin(a1) * r);
    const Vector3 t0(std::cos(a0) * table, crown, std::sin(a0) * table),
        t1(std::cos(a1) * table, crown, std::sin(a1) * table);
    // Winding is fixed up below from the outward direction of each face.
    AddTriangleFace(*m, g0, g1, apex);
    AddTriangleFace(*m, g0, t0, g1);
    AddTriangleFace(*m, g1, t0, t1);
    AddTriangleFace(*m, t0, top, t1);
  }
  // Face normals from AddTriangleFace may point inwards; point them away from the centre line.
  for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    const uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
    const Vector3 centre = (m->vertices[a] + m->vertices[b] + m->vertices[c]) / 3.0f;
    // Below y = 0 the direction is taken from halfway down to the point, above it from the origin;
    // both places lie inside the gem.
    const Vector3 outward = centre - Vector3(0, centre.y < 0 ? apex.y * 0.5f : 0.0f, 0);
    if (glm::dot(m->normals[a], outward) < 0) {
      // Each triangle owns its three vertices, so flipping these normals leaves its neighbours
      // alone. It has to happen before Finish, which takes the winding from them.
      for (uint32_t k : {a, b, c}) m->normals[k] = -m->normals[k];
    }
  }
  return Finish(m);
}

}  // namespace Engine
