/*
 * Evaluates curves built with explicit, smooth, linear and infinite tangents and compares them
 * with values worked out by hand, then edits keys and checks that they stay in time order. The
 * evaluation cases sit in one table, and a failure names its row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

using Engine::AnimationCurve;
using Engine::Keyframe;

namespace {

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurve, HermiteValuesAtAndBetweenKeys) {
  using TM = AnimationCurve::TangentMode;
  // Keys given as time and value alone keep zero tangents, so this curve eases in and out instead
  // of running straight.
  const AnimationCurve flat(std::vector<Keyframe>{{0, 0}, {1, 1}});
  const AnimationCurve sloped(std::vector<Keyframe>{{0, 0, 0, 2}, {2, 1, 0, 0}});
  // The interior slope is (3 - 0) / (3 - 0) = 1 and the end slopes are 0. Halfway through the
  // second segment, of length 2, that gives 2 + 0.125 * 2 * (1 - 0) = 2.25.
  const AnimationCurve smooth({{0, 0}, {1, 1}, {3, 3}}, TM::Smooth);
  const AnimationCurve linear({{0, 0}, {1, 2}, {2, 0}}, TM::Linear);
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite out tangent holds the first value up to the next key instead of feeding infinity
  // into the polynomial.
  const AnimationCurve stepped(std::vector<Keyframe>{{0, 1, 0, inf}, {1, 5, 0, 0}});
  // Times outside the keys take the nearest end value, and a curve without keys gives 0.
  const CurveCase cases[] = {
      {"flat tangents at key", flat, 1.0f, 1.0f},
      {"flat tangents midpoint", flat, 0.5f, 0.5f},
      {"flat tangents quarter (3u^2-2u^3)", flat, 0.25f, 0.15625f},
      // Tangents are slopes and get scaled by the segment's duration: 0.125*2*2 + 0.5.
      {"out tangent scaled by segment length", sloped, 1.0f, 1.0f},
      {"smooth interior slope (v0-v2)/(t0-t2)", smooth, 2.0f, 2.25f},
      {"smooth at interior key", smooth, 1.0f, 1.0f},
      // Flat at the first key, slope 1 at the second: 0.5 - 0.125 * 1 * 1.
      {"smooth flat first end", smooth, 0.5f, 0.375f},
      {"linear rising", linear, 0.5f, 1.0f},
      {"linear falling", linear, 1.5f, 1.0f},
      {"clamped before", linear, -3.0f, 0.0f},
      {"clamped after", smooth, 10.0f, 3.0f},
      {"stepped holds start value", stepped, 0.99f, 1.0f},
      {"stepped reaches end key", stepped, 1.0f, 5.0f},
      {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 2, 4, 6), 2.0f, 4.0f},
      {"ease in-out starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
      {"static linear", AnimationCurve::Linear(1, 10, 3, 20), 2.5f, 17.5f},
      {"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7.0f},
      {"empty curve", AnimationCurve(), 0.3f, 0.0f},
      {"single key", AnimationCurve(std::vector<Keyframe>{{2, 4}}), 0.0f, 4.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
  }
}

TEST(AnimationCurve, KeyEditingKeepsTimeOrder) {
  AnimationCurve curve({{0, 0}, {1, 1}}, AnimationCurve::TangentMode::Linear);
  // The return value is the index the key landed on, or -1 when it is refused.
  EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 9.0f), -1) << "a second key at the same time is refused";
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.endTime(), 1.0f);

  // Moving the middle key past the last one reorders the keys.
  EXPECT_EQ(curve.MoveKey(1, Keyframe(2.0f, 3.0f)), 2);
  EXPECT_FLOAT_EQ(curve[1].time, 1.0f);
  EXPECT_FLOAT_EQ(curve.endTime(), 2.0f);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(1.0f, 0.0f)), -1) << "cannot move onto another key's time";
  // A refused move must leave the key where it was, not drop it.
  EXPECT_FLOAT_EQ(curve[0].time, 0.0f);

  curve.RemoveKey(0);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve.startTime(), 1.0f);
}

}  // namespace
