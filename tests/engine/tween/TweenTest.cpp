/*
 * Drives tweens through a stepped world at 60 frames per second and checks values, callbacks and
 * lifetime. Tables of cases cover the ease curves, the end values of transform tweens and the
 * looping modes, while single tests cover delays, time scale, killing, callback order, paths and
 * shakes. Tweens advance only when a test calls Step, so a duration of 0.5 s means 30 steps, and
 * the checks often sit on the exact frame where a tween ends. The last test covers the tween
 * service being created while another system is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

using namespace Engine;
using FrostlineTest::WorldFixture;

namespace {

// Compares axis by axis, so a failure shows which one is off. The reported location is in this
// helper, not in the calling test.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own target object.
// The object is made in the constructor, after the WorldFixture base has been constructed.
class TweenTest : public WorldFixture {
 protected:
  TweenTest() {
    go = GameObject::Create("Target");
    t = go->transform();
  }
  GameObject* go = nullptr;
  Transform* t = nullptr;
};

// --- Eases --------------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  float t;
  // Changes the Back curves: InBack at 0.5 is 0.25 * (0.5 * (s + 1) - s), which gives -0.125 for
  // an overshoot s of 2.
  float overshoot;
  float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, KnownValues) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-4f);
}

// Most samples are taken at the midpoint, where the curves are easy to work out: InCubic is 0.5^3
// = 0.125 and OutCubic is 1 - 0.125 = 0.875. The InOut cases use 0.25, halfway through their first
// half, so they give half of the In value: InOutCubic is 0.125 / 2 = 0.0625.
INSTANTIATE_TEST_SUITE_P(Tween, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, kDefaultOvershoot, 0.3f},
                                           EaseCase{Ease::InSine, 0.5f, kDefaultOvershoot, 0.292893f},
                                           EaseCase{Ease::OutSine, 0.5f, kDefaultOvershoot, 0.707107f},
                                           EaseCase{Ease::InOutSine, 0.25f, kDefaultOvershoot, 0.146447f},
                                           EaseCase{Ease::InQuad, 0.5f, kDefaultOvershoot, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, kDefaultOvershoot, 0.75f},
                                           EaseCase{Ease::InCubic, 0.5f, kDefaultOvershoot, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.5f, kDefaultOvershoot, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.25f, kDefaultOvershoot, 0.0625f},
                                           EaseCase{Ease::InQuint, 0.5f, kDefaultOvershoot, 0.03125f},
                                           EaseCase{Ease::OutQuint, 0.5f, kDefaultOvershoot, 0.96875f},
                                           EaseCase{Ease::InExpo, 0.5f, kDefaultOvershoot, 0.03125f},
                                           EaseCase{Ease::OutExpo, 0.5f, kDefaultOvershoot, 0.96875f},
                                           EaseCase{Ease::InBack, 0.5f, kDefaultOvershoot, -0.0876975f},
                                           EaseCase{Ease::InBack, 0.5f, 2.0f, -0.125f},
                                           EaseCase{Ease::OutBack, 0.5f, kDefaultOvershoot, 1.0876975f},
                                           EaseCase{Ease::Shake, 1.0f / 6.0f, kDefaultOvershoot, 1.833333f}));

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Runs up to Ease::Max, so an ease added before it is covered without editing the test.
  for (int e = 0; e < static_cast<int>(Ease::Max); ++e) {
    SCOPED_TRACE(e);
    // The tolerance demands a true zero: a bare 2^(10(t - 1)) curve would start at about 0.001 and
    // fail.
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
  }
}

// --- End values ---------------------------------------------------------------------------------

struct EndCase {
  // Becomes part of the test's name, so it may hold only characters GoogleTest accepts there, such
  // as letters and digits.
  const char* name;
  // Starts the tween on the fixture's transform with a duration of 0.5 s, which the frame counts
  // in the test rely on.
  std::function<Tween(Transform&)> start;
  std::function<void(Transform&)> check;
};

class TweenEndTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, ReachesEndValueAndCompletes) {
  // A start away from the origin shows whether a tween leaves other axes alone: LocalMoveY must
  // end at (1, -1, 0), with x still 1.
  t->SetPosition(Vector3(1, 0, 0));
  int completed = 0;
  // OutBack goes past the target before settling, so the check also shows that the tween finishes
  // on the end value and not on an overshot one.
  Tween tw = GetParam().start(*t).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
  // 0.5 s is 30 frames, so the tween must still be running after 29 and be finished after one
  // more.
  Step(29);
  EXPECT_TRUE(tw.IsActive());
  Step(1);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(completed, 1);
  GetParam().check(*t);
}

// Rotate reads back Euler angles converted from the rotation, so it has a looser tolerance, and it
// expects 260 rather than the equivalent -100.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenEndTest,
    ::testing::Values(
        EndCase{"Move", [](Transform& t) { return Tweens::Move(t, Vector3(1, 2, 3), 0.5f); },
                [](Transform& t) { ExpectNear(t.position(), Vector3(1, 2, 3)); }},
        EndCase{"LocalMoveY", [](Transform& t) { return Tweens::LocalMoveY(t, -1.0f, 0.5f); },
                [](Transform& t) { ExpectNear(t.localPosition(), Vector3(1, -1, 0)); }},
        EndCase{"Scale", [](Transform& t) { return Tweens::Scale(t, 0.1f, 0.5f); },
                [](Transform& t) { ExpectNear(t.localScale(), Vector3(0.1f)); }},
        EndCase{"Rotate", [](Transform& t) { return Tweens::Rotate(t, Vector3(0, 260, 0), 0.5f); },
                [](Transform& t) { ExpectNear(t.eulerAngles(), Vector3(0, 260, 0), 1e-2f); }},
        EndCase{"Path",
                [](Transform& t) {
                  return Tweens::Path(t, {Vector3(2, 0, 1), Vector3(3, 0, 3)}, 0.5f, {.orient = true});
                },
                [](Transform& t) { ExpectNear(t.position(), Vector3(3, 0, 3)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ValueAndAlphaTweensUseGetterAndSetter) {
  // Lies outside the tweened range, so a setter that is never called would show up.
  float v = -1.0f;
  Color c(1, 0, 0, 1);
  Vector2 anchored(2, 0);  // as a UI rectangle's anchored position would be bound
  // The start value comes from the getter: from (2, 0) to (12, 20), halfway is (7, 10).
  Tweens::To([&] { return anchored; }, [&](const Vector2& x) { anchored = x; }, Vector2(12, 20), 1.0f)
      .SetEase(Ease::Linear);
  Tweens::Value(0.0f, 2.0f, 1.0f, [&](const float& x) { v = x; }).SetEase(Ease::Linear);
  Tweens::Alpha([&] { return c; }, [&](const Color& x) { c = x; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(v, 1.0f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_NEAR(anchored.x, 7.0f, 1e-3f);
  EXPECT_NEAR(anchored.y, 10.0f, 1e-3f);
  // Alpha writes the whole colour back through the setter, so the other channels must come through
  // unchanged.
  EXPECT_EQ(c.r, 1.0f);
  Step(30);
  EXPECT_NEAR(v, 2.0f, 1e-6f);
  EXPECT_NEAR(c.a, 0.0f, 1e-6f);
}

// --- Loops, delay, time -------------------------------------------------------------------------

struct LoopCase {
  const char* name;
  // -1 repeats without end.
  int loops;
  LoopType type;
  // Entries after the end check that the last value is held. On a boundary the next pass has
  // already begun: Restart2 reads 0 at 0.5 s, not 1, and reaches 1 only when its last pass ends.
  std::vector<float> samples;  // value after each 0.25 s (15 frames), linear 0 -> 1 over 0.5 s
  // Passes finished within the sampled time, counting the last one. YoyoForever has 6 samples, 1.5
  // s in total, hence 3 passes of 0.5 s.
  int stepCompletes;
  bool completes;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsAndPingPong) {
  const LoopCase& c = GetParam();
  float v = -1.0f;
  int steps = 0, completes = 0;
  Tweens::Value(0.0f, 1.0f, 0.5f, [&](const float& x) { v = x; })
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  std::vector<float> seen;
  // The number of samples sets how long the case runs, so adding a sample can also change the
  // expected step count.
  for (size_t i = 0; i < c.samples.size(); ++i) {
    Step(15);
    seen.push_back(v);
  }
  ASSERT_EQ(seen.size(), c.samples.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.samples[i], 1e-3f) << "sample " << i;
  EXPECT_EQ(steps, c.stepCompletes);
  EXPECT_EQ(completes, c.completes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Once", 1, LoopType::Restart, {0.5f, 1.0f, 1.0f}, 1, true},
        LoopCase{"Restart2", 2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 2, true},
        LoopCase{"Yoyo2", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, 2, true},
        LoopCase{"Yoyo3", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 3, true},
        LoopCase{"YoyoForever", -1, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayTimeScaleAndIgnoreTimeScale) {
  float scaled = 0.0f, unscaled = 0.0f;
  int starts = 0;
  Tweens::Value(0.0f, 1.0f, 0.5f, [&](const float& x) { scaled = x; })
      .SetEase(Ease::Linear)
      .SetDelay(0.25f)
      .OnStart([&] { ++starts; });
  Tweens::Value(0.0f, 1.0f, 0.5f, [&](const float& x) { unscaled = x; })
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale();
  // 15 frames use up exactly the 0.25 s delay: the tween has started but its value is still 0.
  Step(15);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(scaled, 0.0f, 1e-3f);
  Time::SetTimeScale(0.0f);
  // The unscaled tween reaches its full 30 frames here, although scaled time stands still.
  Step(15);
  EXPECT_NEAR(scaled, 0.0f, 1e-3f);  // held
  EXPECT_NEAR(unscaled, 1.0f, 1e-3f);
  Time::SetTimeScale(0.5f);
  // 30 frames at half speed are 0.25 s of scaled time, half of the 0.5 s duration.
  Step(30);  // 0.25 s of scaled time
  EXPECT_NEAR(scaled, 0.5f, 1e-3f);
}

// --- Killing and callbacks ----------------------------------------------------------------------

TEST_F(TweenTest, KillMidwayKeepsValueAndSkipsCompletion) {
  std::vector<std::string> log;
  // Both tweens move the same transform on different axes, so each must leave the other's axis
  // alone.
  Tween a = Tweens::MoveX(*t, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnComplete([&] { log.push_back("a complete"); })
                .OnKill([&] { log.push_back("a kill"); });
  Tween b =
      Tweens::MoveY(*t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("b complete"); });
  Step(30);
  // A plain kill leaves x at its halfway value of 5 and runs OnKill without OnComplete.
  a.Kill();
  // With true, the tween jumps to its end value and runs OnComplete first.
  b.Kill(true);
  // Enough frames for both tweens to have ended naturally, so a tween that survived its kill would
  // change the position or the log.
  Step(30);
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(t->position().y, 10.0f, 1e-6f);
  EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete"}));
  EXPECT_FALSE(a.IsActive());
  a.SetEase(Ease::InBack).Kill(true);  // stale handle: no effect
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, KillByTarget) {
  int key = 0;
  Tweens::Scale(*t, 2.0f, 1.0f);
  Tweens::Rotate(*t, Vector3(0, 90, 0), 1.0f);
  // The target serves as an identity to search by, so the address of any object will do.
  Tween other = Tweens::Value(0.0f, 1.0f, 1.0f, [](const float&) {}).SetTarget(&key);
  // Transform tweens carry their transform as target without a SetTarget call, so both are found
  // and the keyed one is left running.
  EXPECT_EQ(Tweens::KillTarget(t), 2);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(Tweens::KillTarget(&key, true), 1);
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

TEST_F(TweenTest, CompletionCallbackOrder) {
  std::vector<std::string> log;
  auto track = [&](const char* name) {
    // The callbacks capture name by value because they run long after track has returned.
    return Tweens::Value(0.0f, 1.0f, 0.5f, [](const float&) {})
        .OnUpdate([&log, name] {
          if (log.empty() || log.back() != std::string(name) + " update")
            log.push_back(std::string(name) + " update");
        })
        .OnStepComplete([&log, name] { log.push_back(std::string(name) + " step"); })
        .OnComplete([&log, name] { log.push_back(std::string(name) + " complete"); })
        .OnKill([&log, name] { log.push_back(std::string(name) + " kill"); });
  };
  // This replaces the callback set in track: "A complete" is expected only once.
  track("A").OnComplete([&] {
    log.push_back("A complete");
    // A tween started in a completion callback begins advancing in the next frame.
    Tweens::Value(0.0f, 1.0f, 0.1f, [&](const float&) { log.push_back("chained"); });
  });
  track("B");
  Step(29);
  // Only the final frame matters, so the updates of the first 29 are dropped.
  log.clear();
  Step(1);
  // A goes through all its callbacks before B is updated, and a natural end also runs OnKill.
  // "chained" must not appear yet.
  EXPECT_EQ(log, (std::vector<std::string>{"A update", "A step", "A complete", "A kill", "B update", "B step",
                                           "B complete", "B kill"}));
  Step(1);
  EXPECT_EQ(log.back(), "chained");
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSafely) {
  int completes = 0;
  Tweens::Move(*t, Vector3(5, 0, 0), 0.5f).OnComplete([&] { ++completes; });
  Tweens::Path(*t, {Vector3(1, 1, 1)}, 0.5f).OnComplete([&] { ++completes; });
  // This tween knows only a lambda, so SetLink has to tie it to the object; otherwise its setter
  // would go on using t after the object is destroyed.
  Tweens::Value(0.0f, 1.0f, 0.5f, [this](const float& v) { t->SetLocalScale(Vector3(v)); })
      .SetLink(*go)
      .OnComplete([&] { ++completes; });
  Step(10);
  Object::Destroy(go);
  // Together with the first 10 steps this passes the 30 frames the tweens need, so a survivor
  // would have completed and been counted.
  Step(40);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

// --- Path and shake -----------------------------------------------------------------------------

TEST_F(TweenTest, PathPassesThroughPointsAndTurnsAlongIt) {
  t->SetPosition(Vector3(0, 0, 0));
  // The list leaves out the starting point: the path begins at the transform's current position.
  Tweens::Path(*t, {Vector3(0, 0, 5), Vector3(5, 0, 10)}, 1.0f, {.orient = true}).SetEase(Ease::Linear);
  float closest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    Step();
    // A frame need not land exactly on the point, so the nearest approach is kept. The straight
    // legs add up to about 12 units, some 0.2 per frame at even speed, which fits the 0.2 limit
    // below.
    closest = std::min(closest, glm::length(t->position() - Vector3(0, 0, 5)));
    if (i == 5) {
      EXPECT_GT(glm::dot(t->forward(), Vec3::forward), 0.9f);  // early on it heads along +Z
    }
  }
  EXPECT_LT(closest, 0.2f);
  ExpectNear(t->position(), Vector3(5, 0, 10));
  // The second leg runs diagonally, with a unit direction of about (0.71, 0, 0.71), so x stays
  // well above 0.5.
  EXPECT_GT(t->forward().x, 0.5f);  // turned towards +X on the second leg
}

TEST_F(TweenTest, ShakeWobblesAndReturnsToStart) {
  t->SetLocalPosition(Vector3(1, 2, 3));
  Tweens::ShakePosition(*t, 0.5f, Vector3(0.5f, 0.5f, 0.0f), 10);
  float maxOffset = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Step();
    maxOffset = std::max(maxOffset, glm::length(t->localPosition() - Vector3(1, 2, 3)));
    // The strength on z is 0, so that axis must hold still in each frame, not just at the end.
    EXPECT_LE(std::abs(t->localPosition().z - 3.0f), 1e-5f);
  }
  // Without this, a shake that never moved the object would pass.
  EXPECT_GT(maxOffset, 0.05f);
  ExpectNear(t->localPosition(), Vector3(1, 2, 3), 1e-5f);
}

}  // namespace

// --- First use from inside another system -------------------------------------------------------

namespace {

// Has no behaviour of its own; it only gives StartRoutine an owner.
class Starter : public Behaviour {};

// The routine keeps raw pointers, so the transform and the flag must outlive it. The test steps
// until the flag is set, before its local goes out of scope.
Routine TweenLater(Transform* t, bool* done) {
  co_await NextFrame();
  // The tween service does not exist yet: it is added while the routine system runs.
  Tweens::MoveX(*t, 1.0f, 0.1f).OnComplete([done] { *done = true; });
}

TEST_F(TweenTest, ServiceFirstUsedInsideAnotherSystemJoinsTheFrameLoop) {
  auto* starter = go->AddComponent<Starter>();
  bool done = false;
  StartRoutine(*starter, TweenLater(t, &done));
  // Confirms the starting condition: an earlier use of Tweens in this test would create the
  // service and leave nothing to prove.
  EXPECT_EQ(world().GetSystem<TweenSystem>(), nullptr);
  // One frame of waiting plus 6 for the 0.1 s tween fits within 10.
  Step(10);
  EXPECT_TRUE(done);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
}

}  // namespace
