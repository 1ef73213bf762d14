/*
 * Checks Rx streams that depend on time, frames or object lifetime by stepping a test world and
 * recording what arrives. Delay and Timer leave pending work with the world's RxScheduler, which
 * delivers it while frames run, so their values wait for Step. Their durations count scaled time.
 * Work tied to a component is dropped or completed when that component goes away, and the last
 * test destroys a source in the middle of its own notification.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/Rx.h"
#include "support/WorldFixture.h"

using namespace Engine;
using FrostlineTest::WorldFixture;

namespace {

class Owner : public Behaviour {};

class RxSchedulerTest : public WorldFixture {
 protected:
  // Frames stepped (1/60 s each) until `fired` turns true; -1 if not within `limit`.
  int FramesUntil(const bool& fired, int limit = 240) {
    // Steps before it looks, so the count starts at 1, and a flag already set before the call
    // would also read as 1.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (fired) return i;
    }
    return -1;
  }
};

struct ScaleCase {
  float timeScale;
  int delayFrames;      // frames until a 0.5 s delay delivers (-1: held)
  int throttleAccepts;  // values let through by a 0.1 s throttle-first over 60 frames of one per frame
};

class RxTimeScaleTest : public RxSchedulerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RxTimeScaleTest, DelayCountsScaledTime) {
  Time::SetTimeScale(GetParam().timeScale);
  Subject<int> s;
  bool fired = false;
  Subscription sub = s.Delay(0.5).Subscribe([&](int v) { fired = v == 7; });
  s.OnNext(7);
  EXPECT_FALSE(fired);
  EXPECT_EQ(FramesUntil(fired), GetParam().delayFrames);
}

TEST_P(RxTimeScaleTest, ThrottleFirstCountsScaledTime) {
  Time::SetTimeScale(GetParam().timeScale);
  Subject<Unit> clicks;
  int accepted = 0;
  Subscription sub = clicks.ThrottleFirst(0.1).Subscribe([&] { ++accepted; });
  for (int i = 0; i < 60; ++i) {
    Step();
    clicks.OnNext();
  }
  EXPECT_EQ(accepted, GetParam().throttleAccepts);
}

TEST_P(RxTimeScaleTest, TimerCountsScaledTime) {
  Time::SetTimeScale(GetParam().timeScale);
  bool fired = false;
  bool completed = false;
  Subscription sub = Rx::Timer(0.5).Subscribe([&] { fired = true; }, [&] { completed = true; });
  EXPECT_EQ(FramesUntil(fired), GetParam().delayFrames);
  EXPECT_EQ(completed, fired);
}

// At 1/60 s per frame the 0.1 s window spans 6 frames, so 60 clicks let 10 through. At half scale
// it spans 12 frames and lets 5 through. At zero scale the first click opens a window that never
// closes, which leaves 1.
INSTANTIATE_TEST_SUITE_P(Rx, RxTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 30, 10}, ScaleCase{0.5f, 60, 5},
                                           ScaleCase{0.0f, -1, 1}),
                         [](const auto& info) {
                           // Test names may not hold a decimal point, so 0.5 becomes Scale5 and
                           // 1.0 becomes Scale10.
                           return "Scale" + std::to_string(int(info.param.timeScale * 10));
                         });

TEST_F(RxSchedulerTest, DelaysDeliverInDueOrderAndEachValueSeparately) {
  Subject<int> s;
  std::vector<int> seen;
  Subscription a = s.Delay(0.2).Subscribe([&](int v) { seen.push_back(v); });
  Subscription b = s.Delay(0.1).Subscribe([&](int v) { seen.push_back(v * 10); });
  s.OnNext(1);
  // With 1 sent at time 0 and 2 at 0.05 s, the due times are 0.1 for 10, 0.15 for 20, 0.2 for 1
  // and 0.25 for 2, which gives the expected order.
  Step(3);
  s.OnNext(2);
  StepSeconds(0.5);
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 1, 2}));
}

TEST_F(RxSchedulerTest, DelayFrameDeliversInTheNextFrame) {
  ReactiveProperty<int> p(0);
  std::vector<int64_t> frames;
  // Where drops the initial 0, which would otherwise go through DelayFrame and add a frame of its
  // own.
  Subscription sub = p.Where([](int v) { return v > 0; }).DelayFrame(1).Subscribe([&] {
    frames.push_back(Time::frameCount());
  });
  Step(2);
  p.SetValue(1);  // between frames 2 and 3
  Step(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{3}));
}

TEST_F(RxSchedulerTest, DelayedActionIsDroppedWhenBoundComponentIsDestroyedFirst) {
  GameObject* go = GameObject::Create("Owner");
  auto* owner = go->AddComponent<Owner>();
  Subject<int> s;
  int fired = 0;
  s.Delay(0.5).Subscribe([&](int) { ++fired; }).AddTo(*owner);
  Rx::Timer(0.5).Subscribe([&] { ++fired; }).AddTo(*owner);
  s.OnNext(1);
  Step(10);
  Object::Destroy(go);
  // Both actions fall due 30 frames after they were scheduled. The owner goes after 10, and these
  // 60 frames run well past the due time.
  Step(60);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(world().GetSystem<RxScheduler>()->pendingCount(), 0u);
}

// A timer bound to an object keeps its place among stream timers (due time, then scheduling order)
// and is dropped uncalled once the object is gone.
TEST_F(RxSchedulerTest, LinkedTimerRunsInDueOrderAndIsDroppedWithItsObject) {
  GameObject* kept = GameObject::Create("Kept");
  GameObject* gone = GameObject::Create("Gone");
  auto* keptOwner = kept->AddComponent<Owner>();
  auto* goneOwner = gone->AddComponent<Owner>();
  RxScheduler& sched = RxScheduler::Get();
  std::vector<int> order;
  // One base time for the direct entries, read before the timer starts, makes entry 2 fall due
  // together with the timer, so scheduling order has to decide between them.
  const double now = Time::timeAsDouble();
  Subscription a = Rx::Timer(0.2).Subscribe([&] { order.push_back(1); });
  sched.ScheduleAt(now + 0.2, *keptOwner, [&] { order.push_back(2); });
  sched.ScheduleAt(now + 0.1, *keptOwner, [&] { order.push_back(3); });
  sched.ScheduleAt(now + 0.1, *goneOwner, [&] { order.push_back(4); });
  Object::Destroy(gone);
  Step(30);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(sched.pendingCount(), 0u);
}

TEST_F(RxSchedulerTest, TakeUntilDestroyCompletesWithTheComponent) {
  auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
  Subject<int> s;
  std::vector<int> seen;
  bool completed = false;
  Subscription sub =
      s.TakeUntilDestroy(*owner).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
  s.OnNext(1);
  // No frame is stepped here: the completion has to arrive during the immediate destruction,
  // before the next OnNext.
  Object::DestroyImmediate(owner->gameObject());
  s.OnNext(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(s.observerCount(), 0u);
}

TEST_F(RxSchedulerTest, IntervalKeepsCadence) {
  std::vector<int64_t> ticks;
  Subscription sub = Rx::Interval(0.25).Subscribe([&](int64_t n) { ticks.push_back(n); });
  // Ticks fall at 0.25, 0.5, 0.75 and 1.0 s: the first comes one period after subscribing and
  // carries 0.
  StepSeconds(1.0);
  EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2, 3}));
  sub.Dispose();
  StepSeconds(1.0);
  EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(RxSchedulerTest, EveryValueChangedStartsWithCurrentValue) {
  int source = 5;
  std::vector<int> seen;
  Subscription sub =
      Rx::EveryValueChanged([&] { return source; }).Subscribe([&](int v) { seen.push_back(v); });
  Step(2);
  source = 6;
  Step(2);
  // Each value is compared with the one before it, so a return to 5 is reported again.
  source = 5;
  Step();
  EXPECT_EQ(seen, (std::vector<int>{5, 6, 5}));
}

TEST_F(RxSchedulerTest, PerFrameStreamsRunInTheirPhases) {
  int updates = 0, lates = 0, fixeds = 0;
  Subscription u = Rx::EveryUpdate().Subscribe([&] { ++updates; });
  Subscription l = Rx::EveryLateUpdate().Subscribe([&] { ++lates; });
  Subscription f = Rx::EveryFixedUpdate().Subscribe([&] { ++fixeds; });
  Step(10, 0.04);  // two fixed steps of 0.02 s per frame
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(lates, 10);
  EXPECT_EQ(fixeds, 20);
}

}  // namespace

namespace {

class PropertyHolder : public Behaviour {
 public:
  ReactiveProperty<int> value{0};
  Subject<int> events;
};

TEST_F(RxSchedulerTest, ReactionMayDestroyTheSourceOwnerMidNotification) {
  auto* holder = GameObject::Create("Holder")->AddComponent<PropertyHolder>();
  std::vector<std::string> log;
  Subscription a = holder->value.Subscribe([&](int v) {
    if (v == 1) Object::DestroyImmediate(holder->gameObject());
  });
  Subscription b = holder->value.Subscribe([&](int v) { log.push_back(std::to_string(v)); },
                                           [&] { log.push_back("completed"); });
  // A destroys the holder while SetValue is still running on its property. B gets the completion
  // from the dying property but not the 1, and holder must not be used after this line.
  holder->value.SetValue(1);
  // B had only the initial value; the property went away before B was reached.
  EXPECT_EQ(log, (std::vector<std::string>{"0", "completed"}));

  auto* other = GameObject::Create("Other")->AddComponent<PropertyHolder>();
  int later = 0;
  Subscription c = other->events.Subscribe([&](int) { Object::DestroyImmediate(other->gameObject()); });
  Subscription d = other->events.Subscribe([&](int) { ++later; });
  // The same holds for a Subject: the first observer destroys it, and the second must not see the
  // value.
  other->events.OnNext(1);
  EXPECT_EQ(later, 0);
}

}  // namespace
