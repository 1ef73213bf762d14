/*
 * Checks how routines, which are coroutines owned by a Behaviour, start, wait, nest and stop. On
 * an active host, StartRoutine runs a body at once up to its first wait, and Step then advances
 * frames so that the wait can end. The tests watch from outside, through logs, frame numbers,
 * counters and the returned RoutineHandle. The routines share the fixture's one host, so a change
 * to that host reaches all that it owns. Results go through raw pointers, so the variables behind
 * them must outlive the waiting coroutine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/RoutineSystem.h"
#include "support/WorldFixture.h"

using namespace Engine;
using FrostlineTest::WorldFixture;

namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void()> onLateUpdate;

 protected:
  void LateUpdate() override {
    if (log) log->push_back("LateUpdate");
    if (onLateUpdate) onLateUpdate();
  }
};

// Counts live instances, so a test can see a stopped routine's locals destroyed.
struct Guard {
  // The counter is held by reference, so it must outlive the coroutine frame that holds the guard.
  explicit Guard(int& live) : live_(live) { ++live_; }
  ~Guard() { --live_; }
  int& live_;
};

class RoutineTest : public WorldFixture {
 protected:
  RoutineTest() {
    host = GameObject::Create("Host")->AddComponent<Host>();
    Step();
  }
  Host* host = nullptr;
  // Members, not locals: routines still waiting when a test ends are destroyed with the world.
  int live = 0;
  int resumes = 0;
  int after = 0;
};

// --- Waits, table-driven ------------------------------------------------------------------------

struct WaitCase {
  const char* name;
  float timeScale;
  int kind;            // 0 next frame, 1 scaled 0.5 s, 2 unscaled 0.5 s
  int expectedFrames;  // frames after the start until it resumes; -1 = still waiting after 120
};

// Takes one kind of wait, then stores the frame it resumed in. If the wait never ends, the
// caller's -1 stays in place.
Routine WaitKind(int kind, int64_t* resumedAt) {
  if (kind == 0) co_await NextFrame();
  if (kind == 1) co_await WaitForSeconds(0.5);
  if (kind == 2) co_await WaitForSecondsRealtime(0.5);
  *resumedAt = Time::frameCount();
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesAfterExpectedFrames) {
  Time::SetTimeScale(GetParam().timeScale);
  int64_t resumed = -1;
  const int64_t started = Time::frameCount();
  RoutineHandle h = StartRoutine(*host, WaitKind(GetParam().kind, &resumed));
  EXPECT_EQ(resumed, -1);
  // 120 frames is twice the longest finite wait in the table, so a wait still open afterwards
  // counts as held.
  Step(120);
  // Turns an absolute frame into a distance: started in frame 1 and resumed in frame 31 gives 30.
  EXPECT_EQ(resumed < 0 ? -1 : resumed - started, GetParam().expectedFrames);
  EXPECT_EQ(h.IsRunning(), GetParam().expectedFrames < 0);
}

// With frames of 1/60 s, 0.5 s takes 30 frames. At half scale a frame adds only 1/120 s of scaled
// time, so it takes 60, and at zero scale no scaled time passes and the wait holds. The realtime
// wait ignores the scale and still takes 30.
INSTANTIATE_TEST_SUITE_P(Routine, RoutineWaitTest,
                         ::testing::Values(WaitCase{"NextFrame", 1.0f, 0, 1},
                                           WaitCase{"Seconds", 1.0f, 1, 30},
                                           WaitCase{"SecondsHalfScale", 0.5f, 1, 60},
                                           WaitCase{"SecondsZeroScale", 0.0f, 1, -1},
                                           WaitCase{"RealtimeZeroScale", 0.0f, 2, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine UntilThenWhile(const bool* flag, std::vector<int64_t>* marks) {
  co_await WaitUntil([flag] { return *flag; });
  marks->push_back(Time::frameCount());
  co_await WaitWhile([flag] { return *flag; });
  marks->push_back(Time::frameCount());
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckEachUpdate) {
  bool flag = false;
  std::vector<int64_t> marks;
  const int64_t f0 = Time::frameCount();
  RoutineHandle h = StartRoutine(*host, UntilThenWhile(&flag, &marks));
  // Frames f0+1 to f0+3 find the flag false. Once set, it is seen in f0+4, WaitWhile holds through
  // f0+5, and clearing the flag lets f0+6 finish the routine.
  Step(3);
  flag = true;
  Step(2);
  flag = false;
  Step(1);
  EXPECT_EQ(marks, (std::vector<int64_t>{f0 + 4, f0 + 6}));
  EXPECT_FALSE(h.IsRunning());
}

Routine EndOfFrameMark(std::vector<std::string>* log) {
  log->push_back("start");
  co_await WaitForEndOfFrame();
  log->push_back("end of frame");
  co_await WaitForEndOfFrame();
  log->push_back("end of next frame");
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdate) {
  std::vector<std::string> log;
  host->log = &log;
  bool started = false;
  // Started from a frame's update so the same frame's end applies.
  struct Starter : Behaviour {
    std::function<void()> fn;
    void Update() override {
      // The function is emptied before it is called, so it starts one routine and not one per
      // frame.
      if (fn) std::exchange(fn, nullptr)();
    }
  };
  auto* starter = host->gameObject()->AddComponent<Starter>();
  Step();
  starter->fn = [&] {
    started = true;
    StartRoutine(*host, EndOfFrameMark(&log));
  };
  // The first frame logs start, LateUpdate and end of frame. The second wait begins after that
  // LateUpdate, so it must hold until the end of the second frame.
  Step(2);
  EXPECT_TRUE(started);
  EXPECT_EQ(log, (std::vector<std::string>{"LateUpdate", "start", "LateUpdate", "end of frame", "LateUpdate",
                                           "end of next frame"}));
}

// --- Waiting for other routines -----------------------------------------------------------------

Routine Child(std::vector<std::string>* log, int frames) {
  log->push_back("child start");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  log->push_back("child end " + std::to_string(Time::frameCount()));
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent start");
  // Awaiting a Routine runs it at once up to its own first wait, so the child's start is logged
  // before StartRoutine returns.
  co_await Child(log, 2);
  log->push_back("parent after child " + std::to_string(Time::frameCount()));
  co_await Child(log, 0);  // finishes without waiting
  log->push_back("parent done");
}

TEST_F(RoutineTest, AwaitedChildRunsNestedAndParentResumesInTheSameFrame) {
  std::vector<std::string> log;
  const int64_t f = Time::frameCount();
  RoutineHandle h = StartRoutine(*host, Parent(&log));
  Step(3);
  // The child waits two frames and ends in f+2. The parent goes on in that same frame, and the
  // second child has no wait, so the later entries share that number.
  const std::string end = std::to_string(f + 2);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end " + end,
                                           "parent after child " + end, "child start", "child end " + end,
                                           "parent done"}));
  EXPECT_FALSE(h.IsRunning());
}

Routine WaitOther(RoutineHandle other, bool* done) {
  co_await WaitRoutine(other);
  *done = true;
}

TEST_F(RoutineTest, WaitRoutineEndsWhenTheOtherIsStopped) {
  std::vector<std::string> log;
  RoutineHandle other = StartRoutine(*host, Child(&log, 100));
  bool done = false;
  RoutineHandle waiter = StartRoutine(*host, WaitOther(other, &done));
  Step(5);
  EXPECT_FALSE(done);
  StopRoutine(other);
  // The stopped child never reached its end, yet the waiter resumes: WaitRoutine waits for the
  // other to stop running, not for it to finish its body.
  Step();
  EXPECT_TRUE(done);
  EXPECT_FALSE(waiter.IsRunning());
}

struct FakeLoad {
  bool done = false;
  bool IsDone() const { return done; }
};

// The shared pointer keeps the first load alive for as long as the coroutine waits; the second is
// a plain pointer and stays the caller's to keep alive.
Routine AwaitLoad(std::shared_ptr<FakeLoad> load, FakeLoad* local, int* stage) {
  co_await WaitFor(load);
  *stage = 1;
  co_await WaitFor(*local);
  *stage = 2;
}

TEST_F(RoutineTest, PendingOperationsAreAwaited) {
  auto load = std::make_shared<FakeLoad>();
  FakeLoad local;
  int stage = 0;
  StartRoutine(*host, AwaitLoad(load, &local, &stage));
  Step(3);
  EXPECT_EQ(stage, 0);
  load->done = true;
  local.done = true;  // already done when awaited: no extra frame
  Step();
  EXPECT_EQ(stage, 2);
}

// --- Stopping -----------------------------------------------------------------------------------

Routine Holding(int* live, int* resumes) {
  Guard g(*live);
  for (;;) {
    // Ten seconds is far beyond the few frames these tests step, so resumes stays 0 and the guard
    // goes only when the coroutine frame is destroyed.
    co_await WaitForSeconds(10.0);
    ++*resumes;
  }
}

struct StopCase {
  const char* name;
  std::function<void(Host&, RoutineHandle)> stop;
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StoppedMidWaitAndLocalsDestroyed) {
  RoutineHandle h = StartRoutine(*host, Holding(&live, &resumes));
  RoutineHandle sibling = StartRoutine(*host, Holding(&live, &resumes));
  Step(2);
  EXPECT_EQ(live, 2);
  GetParam().stop(*host, h);
  Step();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(resumes, 0);
  // Only the explicit stop names one routine, so its sibling runs on and holds one guard. The
  // other cases act on the host and end both.
  const bool explicitStop = std::string(GetParam().name) == "Explicit";
  EXPECT_EQ(live, explicitStop ? 1 : 0);
  EXPECT_EQ(sibling.IsRunning(), explicitStop);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineStopTest,
    ::testing::Values(StopCase{"Explicit", [](Host&, RoutineHandle h) { StopRoutine(h); }},
                      StopCase{"StopAll", [](Host& b, RoutineHandle) { StopAllRoutines(b); }},
                      StopCase{"Disabled", [](Host& b, RoutineHandle) { b.SetEnabled(false); }},
                      StopCase{"Deactivated",
                               [](Host& b, RoutineHandle) { b.gameObject()->SetActive(false); }},
                      StopCase{"Destroyed", [](Host& b, RoutineHandle) { Object::Destroy(b.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

Routine DisablesItself(Host* host, int* live, int* after) {
  Guard g(*live);
  co_await NextFrame();
  host->SetEnabled(false);  // stops this very routine; it ends at its next wait
  ++*after;
  co_await NextFrame();
  ++*after;
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  RoutineHandle h = StartRoutine(*host, DisablesItself(host, &live, &after));
  Step(3);
  // The body runs on past SetEnabled(false) and counts 1, but the wait after it never returns, so
  // the second increment is not reached.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingAParentStopsItsAwaitedChild) {
  std::vector<std::string> log;
  RoutineHandle h = StartRoutine(*host, Parent(&log));
  // The parent and its awaited child count as two running routines. Both are gone as soon as
  // StopRoutine returns, with no frame in between.
  EXPECT_EQ(RoutineSystem::Get().runningCount(*host), 2u);
  StopRoutine(h);
  EXPECT_EQ(RoutineSystem::Get().runningCount(*host), 0u);
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
  host->SetEnabled(false);
  RoutineHandle h = StartRoutine(*host, Holding(&live, &resumes));
  EXPECT_FALSE(h);
  EXPECT_EQ(live, 0);
}

Routine Throws(int* reached) {
  co_await NextFrame();
  ++*reached;
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  int reached = 0;
  RoutineHandle h = StartRoutine(*host, Throws(&reached));
  // The exception must not leave Step: the routine that threw just ends.
  Step(2);
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
