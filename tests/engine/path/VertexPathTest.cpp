/*
 * Checks sampled bezier paths against shapes whose length, points and tangents are known exactly:
 * straight lines, arcs and circles. The VertexPath tests pass a null transform and so work in the
 * path's own space, covering queries by distance, behaviour beyond the ends and the search for the
 * closest point. The last test goes through PathCreator on a GameObject, where queries follow the
 * transform and an anchor edit leads to one new sampling when the path is next read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// The tolerance applies to each axis separately, not to the distance between the points, so a
// failure shows which component is off.
void ExpectVec(const Vector3& a, const Vector3& b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Anchors start at the origin heading along +X and turn about the centre (0, 0, radius). Both ends
// are included: 90 degrees in steps of 30 gives n = 3 and four anchors, the last at (radius, 0,
// radius).
std::vector<Vector3> Arc(float radius, float totalDegrees, float stepDegrees) {
  std::vector<Vector3> anchors;
  // Rounding keeps a quotient such as 2.9999 from being truncated, which would drop the last
  // anchor.
  const int n = static_cast<int>(std::round(totalDegrees / stepDegrees));
  for (int i = 0; i <= n; ++i) {
    const float a = static_cast<float>(i) * stepDegrees * kDeg2Rad;
    anchors.emplace_back(radius * std::sin(a), 0.0f, radius * (1.0f - std::cos(a)));
  }
  return anchors;
}

TEST(VertexPath, StraightPathHasItsSegmentLengthAndEndInstructions) {
  const VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}), nullptr);
  EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
  EXPECT_GE(path.NumPoints(), 11) << "straights are still sampled about every metre";

  struct Case {
    const char* name;
    float distance;
    EndOfPathInstruction end;
    float expectedZ;
  };
  // With a length of 10, Loop adds or removes whole lengths, so -1 becomes 9. Reverse repeats
  // every 20: 12 is on the way back at 20 - 12 = 8, and 23 is 3 into the next forward pass.
  const Case cases[] = {
      {"inside", 4.25f, EndOfPathInstruction::Stop, 4.25f},
      {"stop clamps past the end", 13.0f, EndOfPathInstruction::Stop, 10.0f},
      {"stop clamps before the start", -2.0f, EndOfPathInstruction::Stop, 0.0f},
      {"loop wraps", 12.0f, EndOfPathInstruction::Loop, 2.0f},
      {"loop wraps negative", -1.0f, EndOfPathInstruction::Loop, 9.0f},
      {"reverse ping-pongs", 12.0f, EndOfPathInstruction::Reverse, 8.0f},
      {"reverse second pass", 23.0f, EndOfPathInstruction::Reverse, 3.0f},
  };
  for (const Case& c : cases) {
    ExpectVec(path.GetPointAtDistance(c.distance, c.end), {0, 0, c.expectedZ}, 1e-4f, c.name);
  }
  ExpectVec(path.GetPointAtTime(0.5f), {0, 0, 5}, 1e-4f, "fraction");
  ExpectVec(path.GetDirectionAtDistance(7.0f), Vec3::forward, 1e-5f, "direction");
  ExpectVec(path.GetNormalAtDistance(7.0f), Vec3::right, 1e-5f, "side is to the right");
}

TEST(VertexPath, CircularArcLengthWithinHalfPercentAtDefaultSampling) {
  struct Case {
    float radius;
    float total;
    float step;
  };
  const Case cases[] = {
      {20.0f, 90.0f, 30.0f}, {5.0f, 180.0f, 45.0f}, {50.0f, 270.0f, 15.0f}, {3.0f, 90.0f, 10.0f}};
  for (const Case& c : cases) {
    const BezierPath bezier(Arc(c.radius, c.total, c.step));
    const VertexPath path(bezier, nullptr);
    // Arc length is radius times angle in radians, so radius 20 over 90 degrees is about 31.4.
    const float trueLength = c.radius * c.total * kDeg2Rad;
    EXPECT_NEAR(path.length() / trueLength, 1.0f, 0.005f) << "r=" << c.radius << " step=" << c.step;
    // Every sample stays close to the circle, not only the total.
    float worst = 0.0f;
    for (const Vector3& p : path.localPoints()) {
      worst = std::max(worst, std::abs(glm::length(p - Vector3(0, 0, c.radius)) - c.radius));
    }
    EXPECT_LT(worst, 0.01f * c.radius) << "r=" << c.radius << " step=" << c.step;
  }
}

TEST(VertexPath, ClosedLoopOfFourAnchorsIsACircle) {
  const float r = 10.0f;
  // Four anchors a quarter turn apart; the true argument joins the last back to the first, so the
  // length must come near the full circumference of about 62.8 and not three quarters of it.
  const VertexPath path(BezierPath({{r, 0, 0}, {0, 0, r}, {-r, 0, 0}, {0, 0, -r}}, true), nullptr);
  EXPECT_TRUE(path.isClosedLoop());
  EXPECT_NEAR(path.length() / (2.0f * kPi * r), 1.0f, 0.005f);
  ExpectVec(path.GetPointAtDistance(path.length()), path.GetPointAtDistance(0.0f), 1e-3f, "closes on itself");
  // Half a unit past the end wraps to 0.5, so a kink at the seam or a wrong wrap would show up as
  // a different direction.
  ExpectVec(path.GetDirectionAtDistance(path.length() + 0.5f, EndOfPathInstruction::Loop),
            path.GetDirectionAtDistance(0.5f), 1e-4f, "loops smoothly");
}

TEST(VertexPath, DirectionsAtTheEndsAreClamped) {
  const VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}), nullptr);
  const float len = path.length();
  ExpectVec(path.GetDirectionAtDistance(-5.0f), path.GetDirectionAtDistance(0.0f), 1e-6f, "before start");
  ExpectVec(path.GetDirectionAtDistance(len + 5.0f), path.GetDirectionAtDistance(len), 1e-6f, "after end");
  ExpectVec(path.GetDirection(1.0f), path.GetTangent(path.NumPoints() - 1), 1e-5f, "end tangent");
  // The three anchors lie on a circle about (5, 0, 5): the ends take that circle's tangents.
  const float h = std::sqrt(0.5f);
  ExpectVec(path.GetDirectionAtDistance(0.0f), {-h, 0, h}, 0.02f, "start tangent");
  ExpectVec(path.GetDirectionAtDistance(len), {h, 0, -h}, 0.02f, "end tangent");
  // The radius is 5 * sqrt(2), about 7.07, and half the circumference is about 22.2.
  EXPECT_NEAR(len, 5.0f * std::sqrt(2.0f) * kPi, 0.01f) << "a half circle";
  const Quaternion r = path.GetRotationAtDistance(len + 1.0f);
  ExpectVec(r * Vec3::forward, path.GetDirectionAtDistance(len), 1e-4f, "rotation looks along the path");
}

TEST(VertexPath, ClosestDistanceOnAndOffThePath) {
  const VertexPath path(BezierPath(Arc(10.0f, 180.0f, 30.0f)), nullptr);
  for (float d : {0.0f, 3.7f, 15.0f, path.length()}) {
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(path.GetPointAtDistance(d)), d, 1e-3f) << "on path at " << d;
    // Pushed sideways off the course, the nearest place is still the same distance along it.
    const Vector3 off = path.GetPointAtDistance(d) + path.GetNormalAtDistance(d) * 1.5f + Vec3::up * 0.5f;
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(off), d, 0.05f) << "off path at " << d;
  }
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({-5, 0, -50}), 0.0f, 1e-4f) << "behind the start";
  ExpectVec(path.GetClosestPointOnPath({0, 0, -3}), {0, 0, 0}, 1e-4f, "closest point");
}

// Needed for tests that create GameObjects; the tests above use plain TEST.
class PathCreatorTest : public FrostlineTest::WorldFixture {};

TEST_F(PathCreatorTest, WorldTransformAndResamplingOnEdit) {
  GameObject* go = GameObject::Create("Course");
  go->transform()->SetPosition({5, 1, 0});
  go->transform()->SetRotation(Quat::Euler(0, 90, 0));
  auto* creator = go->AddComponent<PathCreator>();
  creator->bezierPath().SetAnchors({{0, 0, 0}, {0, 0, 10}});
  int updates = 0;
  // Registered before the first path() call so that the first sampling is counted as well.
  creator->SetPathUpdated([&] { ++updates; });

  const VertexPath& path = creator->path();
  EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
  ExpectVec(path.GetPointAtDistance(0.0f), {5, 1, 0}, 1e-4f, "start in world");
  // The 90 degree yaw turns local +Z into world +X, so local (0, 0, 10) becomes (10, 0, 0), and
  // adding the position gives (15, 1, 0).
  ExpectVec(path.GetPointAtDistance(10.0f), {15, 1, 0}, 1e-4f, "end in world");
  ExpectVec(path.GetDirectionAtDistance(3.0f), Vec3::right, 1e-4f, "local forward turned right");
  // The path runs along x from 5, so x = 9 is 4 along it; the offsets in y and z are perpendicular
  // and do not count.
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({9, 4, 2}), 4.0f, 1e-4f);

  // Moving the holder needs no re-sampling; queries follow the transform.
  go->transform()->SetPosition({0, 0, 0});
  ExpectVec(creator->path().GetPointAtDistance(0.0f), {0, 0, 0}, 1e-4f, "after moving");
  // Still the single update from the first sampling, which shows that the move alone triggered
  // none.
  EXPECT_EQ(updates, 1);

  // Editing an anchor re-samples on the next access.
  creator->bezierPath().SetAnchor(1, {0, 0, 20});
  EXPECT_NEAR(creator->path().length(), 20.0f, 1e-4f);
  EXPECT_EQ(updates, 2);
  creator->bezierPath().AddAnchor({0, 0, 25});
  EXPECT_EQ(creator->bezierPath().NumAnchorPoints(), 3);
  // The new anchor extends the line from z = 20 to z = 25, so appending must also invalidate the
  // samples, just as moving an anchor does.
  EXPECT_NEAR(creator->path().length(), 25.0f, 1e-3f);
}

}  // namespace
