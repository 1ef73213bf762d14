// Pins the order of the frame services within one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineSystem.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

using namespace Engine;
using FrostlineTest::WorldFixture;

namespace {

// Gives Logger and LogRoutine a way to reach the test's local vector. Both use it without a null
// check, so it must be set before a frame runs them.
std::vector<std::string>* g_log = nullptr;

class Logger : public Behaviour {
 protected:
  void Update() override { g_log->push_back("Update"); }
  void LateUpdate() override { g_log->push_back("LateUpdate"); }
};

Routine LogRoutine() {
  co_await NextFrame();
  g_log->push_back("routine");
  co_await WaitForEndOfFrame();
  g_log->push_back("end-of-frame routine");
}

class UpdateOrderTest : public WorldFixture {};

TEST_F(UpdateOrderTest, StreamsThenDelaysThenTimersThenRoutinesThenTweens) {
  std::vector<std::string> log;
  g_log = &log;
  auto* b = GameObject::Create("Logger")->AddComponent<Logger>();
  // Takes Logger through one whole frame first, so that what follows is set up between two frames.
  Step();
  // Everything set up between frames: all of it is due in the next one. Set up in reverse.
  Tweens::Value(0.0f, 1.0f, 1.0f, [](const float&) {}).OnUpdate([&] { log.push_back("tween"); });
  // Creation order is nearly the opposite of the expected order, so running the services in order
  // of creation would fail the test.
  StartRoutine(*b, LogRoutine());
  Rx::Timer(0.0).Subscribe([&] { log.push_back("timer"); }).AddTo(*b);
  Subject<int> s;
  s.DelayFrame(1).Subscribe([&] { log.push_back("delayed frame"); }).AddTo(*b);
  s.OnNext(1);
  // First() ends the stream after one value, giving a single entry.
  Rx::EveryUpdate().First().Subscribe([&] { log.push_back("every update"); }).AddTo(*b);
  Rx::EveryLateUpdate().First().Subscribe([&] { log.push_back("every late update"); }).AddTo(*b);
  // Drops what Logger wrote during the first frame.
  log.clear();
  Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"Update", "every update", "delayed frame", "timer", "routine", "tween",
                                      "LateUpdate", "every late update", "end-of-frame routine"}));
  // The vector dies with this test, so the global must not keep its address.
  g_log = nullptr;
  Object::DestroyImmediate(b->gameObject());
}

}  // namespace
