/*
 * Compares scalar, vector, quaternion and colour helpers with values worked out by hand. Scalar
 * cases run from a named table and Euler angles go through a parameterised round trip, while the
 * remaining tests fix limits, clamping and rotation order. Rotations are compared through their
 * dot product instead of component by component, because two opposite quaternions describe the
 * same rotation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation: q and -q are equal.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float eps = 1e-4f) {
  // For unit quaternions the dot product is the cosine of half the angle between them. An eps of
  // 1e-4 therefore lets through about 1.6 degrees, far more than it does for vector components.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, eps);
}

struct ScalarCase {
  const char* name;
  // A function instead of a value, so the helper runs inside its own test and not while the suite
  // is being registered.
  std::function<float()> fn;
  float expected;
};

class ScalarTest : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarTest, Value) { EXPECT_NEAR(GetParam().fn(), GetParam().expected, 1e-4f); }

// PingPong(2.25, 1) has a period of 2, leaving 0.25 on the rising side, and Repeat(-0.5, 3) wraps
// up to 2.5. The vector InverseLerp projects the point onto the line: for the "Beyond" row that is
// 6 / 4 = 1.5, not clamped to 1. The final lambda turns the case name into the test name, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Mathf, ScalarTest,
    ::testing::Values(
        ScalarCase{"LerpClamps", [] { return Mathf::Lerp(2, 4, 1.5f); }, 4},
        ScalarCase{"LerpUnclamped", [] { return Mathf::LerpUnclamped(2, 4, 1.5f); }, 5},
        ScalarCase{"InverseLerp", [] { return Mathf::InverseLerp(10, 20, 12.5f); }, 0.25f},
        ScalarCase{"InverseLerpReversed", [] { return Mathf::InverseLerp(20, 10, 12.5f); }, 0.75f},
        ScalarCase{"InverseLerpClamped", [] { return Mathf::InverseLerp(10, 20, 30); }, 1},
        ScalarCase{"InverseLerpDegenerate", [] { return Mathf::InverseLerp(3, 3, 3); }, 0},
        ScalarCase{"Clamp01", [] { return Mathf::Clamp01(-0.5f); }, 0},
        ScalarCase{"Repeat", [] { return Mathf::Repeat(7.5f, 3); }, 1.5f},
        ScalarCase{"RepeatNegative", [] { return Mathf::Repeat(-0.5f, 3); }, 2.5f},
        ScalarCase{"PingPongRising", [] { return Mathf::PingPong(0.4f, 1); }, 0.4f},
        ScalarCase{"PingPongFalling", [] { return Mathf::PingPong(1.5f, 1); }, 0.5f},
        ScalarCase{"PingPongSecondRise", [] { return Mathf::PingPong(2.25f, 1); }, 0.25f},
        ScalarCase{"MoveTowardsStep", [] { return Mathf::MoveTowards(0, 10, 3); }, 3},
        ScalarCase{"MoveTowardsNoOvershoot", [] { return Mathf::MoveTowards(9, 10, 3); }, 10},
        ScalarCase{"MoveTowardsDown", [] { return Mathf::MoveTowards(0, -10, 4); }, -4},
        ScalarCase{"DeltaAngleWraps", [] { return Mathf::DeltaAngle(350, 10); }, 20},
        ScalarCase{"VectorInverseLerpMid",
                   [] { return Vec3::InverseLerp(Vector3(0), Vector3(2, 0, 0), Vector3(1, 5, 0)); }, 0.5f},
        ScalarCase{"VectorInverseLerpBeyond",
                   [] { return Vec3::InverseLerp(Vector3(1, 0, 0), Vector3(1, 0, 2), Vector3(0, 0, 3)); },
                   1.5f},
        ScalarCase{"QuatAngle", [] { return Quat::Angle(Quat::Euler(0, 30, 0), Quat::Euler(0, 100, 0)); },
                   70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VectorTest, RotateTowardsLimitsAngleAndLength) {
  // Angle and length are limited separately: the direction turns 30 of the 90 degrees, and the
  // length grows by 0.5 from 1 towards 2.
  const Vector3 r = Vec3::RotateTowards(Vector3(0, 0, 1), Vector3(2, 0, 0), 30.0f, 0.5f);
  EXPECT_NEAR(Vec3::Angle(r, Vector3(0, 0, 1)), 30.0f, 1e-3f);
  EXPECT_NEAR(glm::length(r), 1.5f, 1e-5f);
  EXPECT_GT(r.x, 0.0f);
  // With limits larger than the distance left, the result lands on the target and does not
  // overshoot.
  ExpectNear(Vec3::RotateTowards(Vector3(0, 0, 1), Vector3(3, 0, 0), 180.0f, 5.0f), Vector3(3, 0, 0));
  // Opposite directions still turn (about some perpendicular axis).
  const Vector3 o = Vec3::RotateTowards(Vector3(0, 0, 1), Vector3(0, 0, -1), 90.0f, 0.0f);
  // The turning axis is free here, so only the part along the old direction is checked: after 90
  // of 180 degrees it is 0.
  EXPECT_NEAR(o.z, 0.0f, 1e-4f);
  // The target is 5 away, so a step of 2.5 goes exactly half the way.
  ExpectNear(Vec3::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
}

class EulerRoundTripTest : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTripTest, EulerToQuaternionAndBack) {
  const Quaternion q = Quat::Euler(GetParam());
  const Vector3 e = Quat::ToEuler(q);
  // Different angle triples can describe one rotation, so the rotations are compared and not the
  // angles. An input of -20, for instance, cannot come back as it was, since results lie in [0,
  // 360).
  ExpectSameRotation(Quat::Euler(e), q);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f);
    EXPECT_LT(e[i], 360.0f);
  }
  // Inverse undoes it; slerp and lerp hit both ends.
  ExpectSameRotation(q * Quat::Inverse(q), Quat::identity);
  ExpectSameRotation(Quat::Slerp(Quat::identity, q, 1.0f), q);
  ExpectSameRotation(Quat::Lerp(Quat::identity, q, 0.0f), Quat::identity);
}

// A pitch of 270 points straight up or down, where yaw and roll turn about the same line and the
// angles are not unique; 89 lies just short of the other pole.
INSTANTIATE_TEST_SUITE_P(Math, EulerRoundTripTest,
                         ::testing::Values(Vector3(0, 0, 0), Vector3(30, 45, 60), Vector3(-20, 200, 10),
                                           Vector3(89, 10, 0), Vector3(0, 260, 0), Vector3(270, 0, 0),
                                           Vector3(10, -90, 170)));

TEST(QuaternionTest, EulerOrderIsZThenXThenY) {
  // Rolling first keeps the roll about the final forward axis.
  const Quaternion q = Quat::Euler(0, 90, 90);
  // The roll is about forward and leaves it unchanged, then the yaw of 90 turns it to the right.
  ExpectNear(q * Vec3::forward, Vec3::right);
  // The roll takes up to -x and the yaw takes that to +z. In the opposite order the yaw would
  // leave up alone and the result would stay at -x.
  ExpectNear(q * Vec3::up, Quat::AngleAxis(90, Vec3::up) * (Quat::AngleAxis(90, Vec3::forward) * Vec3::up));
}

TEST(QuaternionTest, SlerpHalfwayAndShorterArc) {
  const Quaternion a = Quat::Euler(0, 10, 0);
  const Quaternion b = Quat::Euler(0, 110, 0);
  ExpectSameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 60, 0));
  // Blending towards -b without flipping its sign would go the long way round and miss 60 degrees.
  ExpectSameRotation(Quat::Slerp(a, -b, 0.5f), Quat::Euler(0, 60, 0));  // sign of b does not matter
  const Quaternion l = Quat::Lerp(a, b, 0.5f);
  // A component-wise blend of two unit quaternions is shorter than 1, so Lerp has to normalise its
  // result.
  EXPECT_NEAR(glm::length(l), 1.0f, 1e-5f);
  ExpectSameRotation(l, Quat::Euler(0, 60, 0));
  // The limit of 30 degrees stops the turn at 10 + 30 = 40, short of 110.
  ExpectSameRotation(Quat::RotateTowards(a, b, 30.0f), Quat::Euler(0, 40, 0));
  ExpectSameRotation(Quat::FromToRotation(Vec3::forward, Vec3::right), Quat::Euler(0, 90, 0));
}

TEST(QuaternionTest, LookRotationAndAngleAxis) {
  ExpectSameRotation(Quat::LookRotation(Vector3(1, 0, 0)), Quat::AngleAxis(90, Vec3::up));
  const Quaternion down = Quat::LookRotation(Vector3(0, -1, 0));  // along up: still a valid rotation
  // Looking straight down leaves the roll undetermined, so only the forward direction is checked.
  ExpectNear(down * Vec3::forward, Vector3(0, -1, 0));
}

TEST(ColorTest, LerpClampsAndUnclampedExtrapolates) {
  const Color a(0, 0, 0, 1), b(1, 0.5f, 0, 0);
  EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0, 0.5f));
  EXPECT_EQ(Color::Lerp(a, b, 2.0f), b);
  // Channels may leave the 0 to 1 range: alpha goes 1 + 2 * (0 - 1) = -1 and is not clamped.
  EXPECT_EQ(Color::LerpUnclamped(a, b, 2.0f), Color(2, 1, 0, -1));
}

}  // namespace
