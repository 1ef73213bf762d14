/*
 * Checks generated meshes by recomputing geometry from their index, vertex and normal arrays
 * instead of comparing them with stored data. A table of shapes goes through one loop that tests
 * array sizes, index range and winding, while triangulation is judged by the area it covers.
 * Further tests edit a mesh in place, append a mirrored one, and measure how far a detailed mesh
 * strays from its coarse version. The distance helpers in the second anonymous namespace serve
 * that last test, and Desc builds its inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralMeshDesc.h"

using namespace Engine;

namespace {

struct Case {
  const char* name;
  // A callable rather than a finished mesh, so each shape is built inside the loop, where
  // SCOPED_TRACE already names it.
  std::function<std::shared_ptr<Mesh>()> make;
  bool convexAroundOrigin;  // every face normal points away from the origin
};

// The flag is false for a torus because the faces around its hole point back towards the origin,
// which the outward check would count as errors.
const Case kCases[] = {
    {"Box", [] { return ProceduralMesh::Box(Vector3(1, 2, 3)); }, true},
    {"Sphere", [] { return ProceduralMesh::Sphere(); }, true},
    {"Capsule", [] { return ProceduralMesh::Capsule(); }, true},
    {"Cylinder", [] { return ProceduralMesh::Cylinder(); }, true},
    {"Cone", [] { return ProceduralMesh::Cone(); }, true},
    {"Plane", [] { return ProceduralMesh::Plane(); }, false},
    {"Quad", [] { return ProceduralMesh::Quad(); }, false},
    {"Quad divided", [] { return ProceduralMesh::Quad(Vector2(2, 1), 4); }, false},
    {"Torus", [] { return ProceduralMesh::Torus(); }, false},
    {"Heart", [] { return ProceduralMesh::Heart(); }, false},
    {"Star", [] { return ProceduralMesh::Star(); }, false},
    {"Diamond", [] { return ProceduralMesh::Diamond(); }, true},
    {"Extrude L",
     [] {
       return ProceduralMesh::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.5f);
     },
     false},
};

TEST(ProceduralMeshTest, EveryShapeIsCompleteAndWindsClockwiseFromOutside) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    // These are ASSERTs because the loop below indexes normals with vertex indices and reads three
    // indices at a time; a mismatch would read out of bounds.
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), m->vertices.size());
    ASSERT_EQ(m->uv.size(), m->vertices.size());
    int wrongWinding = 0, inward = 0;
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      const uint32_t a = m->indices[i], b = m->indices[i + 1], cc = m->indices[i + 2];
      ASSERT_LT(std::max({a, b, cc}), m->vertices.size());
      const Vector3 face = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[cc] - m->vertices[a]);
      // The cross product's length is twice the triangle's area, and its direction means nothing
      // once that area is almost zero.
      if (glm::length(face) < 1e-7f) continue;  // pole slivers
      // The sum is left unnormalised since only the sign of the dot product is used.
      const Vector3 n = m->normals[a] + m->normals[b] + m->normals[cc];
      if (glm::dot(face, n) <= 0.0f) ++wrongWinding;
      const Vector3 centre = (m->vertices[a] + m->vertices[b] + m->vertices[cc]) / 3.0f;
      // Catches a shape whose winding and normals are both inverted, which the previous check
      // would accept because they still agree. When the origin is inside a convex solid, an
      // outward face has a positive dot product with its own centre.
      if (c.convexAroundOrigin && glm::dot(face, centre) <= 0.0f) ++inward;
    }
    EXPECT_EQ(wrongWinding, 0);
    EXPECT_EQ(inward, 0);
    EXPECT_GT(glm::length(m->bounds().extents), 0.0f);
  }
}

// Sums absolute triangle areas, so the result does not depend on triangle winding. A gap lowers
// the total, while an overlap or a triangle outside the outline raises it.
float TriangulatedArea(const std::vector<Vector2>& poly) {
  float area = 0.0f;
  const auto tris = ProceduralMesh::Triangulate(poly);
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vector2 a = poly[tris[i]], b = poly[tris[i + 1]], c = poly[tris[i + 2]];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

TEST(ProceduralMeshTest, TriangulationCoversConcaveOutlinesOfEitherWinding) {
  std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 3
  EXPECT_NEAR(TriangulatedArea(l), 3.0f, 1e-4f);
  std::reverse(l.begin(), l.end());
  EXPECT_NEAR(TriangulatedArea(l), 3.0f, 1e-4f);
  // A star's reflex corners must not be bridged over.
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between radius 1 and 0.4. They run counter-clockwise,
    // so the signed shoelace sum below is positive: 10 * 0.5 * 1 * 0.4 * sin(36°), about 1.176.
    const float a = float(i) * kPi / 5.0f, r = i % 2 ? 0.4f : 1.0f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  float exact = 0.0f;
  for (size_t i = 0; i < star.size(); ++i) {
    const Vector2 u = star[i], v = star[(i + 1) % star.size()];
    exact += (u.x * v.y - v.x * u.y) * 0.5f;
  }
  EXPECT_NEAR(TriangulatedArea(star), exact, 1e-4f);
  // Two points enclose no area, so the result must be an empty index list.
  EXPECT_EQ(ProceduralMesh::Triangulate({{0, 0}, {1, 1}}).size(), 0u);
}

TEST(ProceduralMeshTest, BentMeshKeepsArraysAndBumpsItsVersion) {
  auto m = ProceduralMesh::Plane({2, 2}, 2);
  const uint64_t v = m->version();
  // The plane spans x from -1 to 1, so y = x * x peaks at 1 on its edges, which is the bound
  // expected after MarkDirty.
  for (auto& p : m->vertices) p.y = p.x * p.x;
  m->MarkDirty();
  EXPECT_GT(m->version(), v);
  EXPECT_NEAR(m->bounds().max().y, 1.0f, 1e-5f);
  m->RecalculateNormals();
  EXPECT_LT(m->normals[0].y, 1.0f);  // tilted by the bend

  Mesh compound;
  compound.Append(*ProceduralMesh::Box(), glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1)));
  // Mirroring flips winding; Append must flip it back.
  for (size_t i = 0; i < compound.indices.size(); i += 3) {
    const auto& vv = compound.vertices;
    const Vector3 face = glm::cross(vv[compound.indices[i + 1]] - vv[compound.indices[i]],
                                    vv[compound.indices[i + 2]] - vv[compound.indices[i]]);
    ASSERT_GT(glm::dot(face, compound.normals[compound.indices[i]]), 0.0f);
  }
}

}  // namespace

namespace {

// Distance from p to triangle abc (closest point by region, as in real-time collision texts).
float DistanceToTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Projects p onto the two edges leaving a, then rules out corners and edges in turn. The
  // interior formula at the end holds only once all of those have been rejected, so the order of
  // the tests matters.
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return glm::length(p - a);
  const Vector3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return glm::length(p - b);
  const float vc = d1 * d4 - d3 * d2;
  // d1 - d3 equals the squared length of ab, so the quotient is the position along the edge. With
  // a = (0,0,0), b = (2,0,0), c = (0,2,0) and p = (0.5,-1,0), d1 is 1 and d3 is -3, giving 1/4 and
  // the closest point (0.5,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return glm::length(p - (a + ab * (d1 / (d1 - d3))));
  const Vector3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return glm::length(p - c);
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return glm::length(p - (a + ac * (d2 / (d2 - d6))));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return glm::length(p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
  const float denom = 1.0f / (va + vb + vc);
  return glm::length(p - (a + ab * (vb * denom) + ac * (vc * denom)));
}

// Brute force over the triangles; a mesh without any returns 1e30, which fails any realistic error
// limit.
float DistanceToMesh(const Vector3& p, const Mesh& m) {
  float best = 1e30f;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
    best = std::min(best, DistanceToTriangle(p, m.vertices[m.indices[i]], m.vertices[m.indices[i + 1]],
                                             m.vertices[m.indices[i + 2]]));
  return best;
}

}  // namespace

ProceduralMeshDesc Desc(const char* shape, std::optional<float> radius = {}, std::optional<float> height = {},
                        std::optional<int> segments = {}, std::optional<int> sides = {}) {
  ProceduralMeshDesc d;
  d.shape = shape;
  d.radius = radius;
  d.height = height;
  d.segments = segments;
  d.sides = sides;
  return d;
}

// The coarse version drawn for small on-screen sizes must stay within the error it states, or
// the switch shows; every vertex of the fine mesh lies on the true surface.
TEST(ProceduralMeshTest, CoarseVersionsStayWithinTheirStatedError) {
  ProceduralMeshDesc torus = Desc("Torus", 0.11f);
  torus.tube = 0.05f;
  const ProceduralMeshDesc round[] = {Desc("Sphere", 0.14f), Desc("Sphere"), Desc("Capsule", 0.15f, 0.5f),
                                      Desc("Capsule", 0.3f, 2.0f, 24), Desc("Cylinder", 0.152f, 0.05f),
                                      Desc("Cone", 0.26f, 0.3f), torus};
  for (const ProceduralMeshDesc& desc : round) {
    SCOPED_TRACE(desc.Describe());
    const std::shared_ptr<Mesh> fine = desc.Build();
    ASSERT_TRUE(fine && fine->coarse);
    const Mesh& coarse = *fine->coarse;
    EXPECT_LT(coarse.triangleCount() * 2, fine->triangleCount());
    EXPECT_GT(fine->coarseError, 0.0f);
    // Keeps the stated error meaningful: without an upper limit, a poor coarse mesh could pass by
    // declaring a huge one.
    EXPECT_LT(fine->coarseError, 0.1f * glm::length(fine->bounds().extents));
    float worst = 0.0f;
    for (const Vector3& v : fine->vertices) worst = std::max(worst, DistanceToMesh(v, coarse));
    // The slack absorbs float rounding: a stated error of 0.002 allows 0.00203.
    EXPECT_LE(worst, fine->coarseError * 1.01f + 1e-5f);
  }
  // Flat or already coarse shapes have none, and an edited or copied mesh loses it.
  for (const ProceduralMeshDesc& desc : {Desc("Box"), Desc("Sphere", {}, {}, 8, 6), Desc("Plane")})
    EXPECT_FALSE(desc.Build()->coarse) << desc.Describe();
  const std::shared_ptr<Mesh> shared = Desc("Sphere", 0.37f).Build();
  ASSERT_TRUE(shared->coarse);
  // The copy has to be checked before MarkDirty, which drops the coarse version from the original
  // and would leave nothing for the copy to lose.
  EXPECT_FALSE(Mesh(*shared).coarse);
  shared->MarkDirty();
  EXPECT_FALSE(shared->coarse);
}
