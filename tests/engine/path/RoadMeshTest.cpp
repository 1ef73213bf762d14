/*
 * Builds roads over bezier paths on a GameObject and checks the generated mesh against the sampled
 * path. Editing the bezier path reaches the mesh by way of the sampled path, so both tests set
 * anchors first and then read path() and mesh(). One test walks a bent world-space road sample by
 * sample; the other checks that the default local mesh keeps hand-written colours until an anchor
 * edit makes it rebuild.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class RoadMeshTest : public FrostlineTest::WorldFixture {};

TEST_F(RoadMeshTest, TwoVerticesPerSampleAcrossTheWidth) {
  GameObject* go = GameObject::Create("Course");
  go->transform()->SetPosition({0, 0, 100});
  auto* creator = go->AddComponent<PathCreator>();
  creator->bezierPath().SetAnchors({{0, 0, 0}, {0, 0, 20}, {20, 0, 40}});
  auto* road = go->AddComponent<RoadMeshCreator>();
  RoadMeshSettings settings;
  settings.width = 4.0f;
  settings.textureTiling = 2.0f;
  settings.space = RoadMeshSpace::World;
  road->SetSettings(settings);

  const VertexPath& path = creator->path();
  const RoadMeshData& mesh = road->mesh();
  const int n = path.NumPoints();
  ASSERT_EQ(static_cast<int>(mesh.positions.size()), 2 * n);
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
  // Each gap between neighbouring samples is a quad of two triangles, so 3 samples would give 6
  // vertices and 12 indices.
  ASSERT_EQ(static_cast<int>(mesh.indices.size()), 6 * (n - 1));

  for (int i = 0; i < n; ++i) {
    const Vector3 l = mesh.positions[static_cast<size_t>(2 * i)];
    const Vector3 r = mesh.positions[static_cast<size_t>(2 * i + 1)];
    EXPECT_NEAR(glm::length(r - l), 4.0f, 1e-3f);
    // The midpoint is compared with a world-space path point, so a mesh that ignored the object's
    // offset of 100 along z would fail here.
    const Vector3 mid = (l + r) * 0.5f;
    EXPECT_NEAR(glm::length(mid - path.GetPoint(i)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(r - l, path.GetNormal(i)), 0.0f) << "odd vertex on the right edge";
    EXPECT_NEAR(mesh.normals[static_cast<size_t>(2 * i)].y, 1.0f, 1e-4f);
    // v runs with distance: two tiles per road width of length.
    EXPECT_NEAR(mesh.uvs[static_cast<size_t>(2 * i)].y,
                path.cumulativeLengthAtEachVertex()[static_cast<size_t>(i)] * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mesh.uvs[static_cast<size_t>(2 * i + 1)].x, 1.0f);
  }
  // Triangles face up.
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vector3 a = mesh.positions[mesh.indices[t]];
    const Vector3 b = mesh.positions[mesh.indices[t + 1]];
    const Vector3 c = mesh.positions[mesh.indices[t + 2]];
    ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
  }
}

TEST_F(RoadMeshTest, LocalSpaceAndRewrittenColoursSurviveUntilThePathChanges) {
  GameObject* go = GameObject::Create("Course");
  go->transform()->SetPosition({3, 0, 0});
  auto* creator = go->AddComponent<PathCreator>();
  creator->bezierPath().SetAnchors({{0, 0, 0}, {0, 0, 10}});
  auto* road = go->AddComponent<RoadMeshCreator>();

  RoadMeshData& mesh = road->mesh();
  // A world-space left edge would be at x = 2, the object's 3 minus the half width of 1.
  EXPECT_NEAR(mesh.positions[0].x, -1.0f, 1e-4f) << "local to the course object";
  // Copied by value, because mesh is a reference and may show the new version after the rebuild.
  const uint32_t version = mesh.version;
  mesh.colors[0] = Color::Clear();
  EXPECT_EQ(road->mesh().colors[0], Color::Clear()) << "reading the mesh keeps rewritten colours";

  creator->bezierPath().SetAnchor(1, {0, 0, 30});
  EXPECT_EQ(road->mesh().colors[0], Color::White());
  EXPECT_NE(road->mesh().version, version);
  EXPECT_EQ(road->mesh().positions.size(), static_cast<size_t>(2 * creator->path().NumPoints()));
}

}  // namespace
