#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/Rx.h"

using namespace Engine;

namespace {

// Appending (rather than "A" + x) keeps GCC 12's -O3 restrict warning away.
std::string Tag(const char* who, const std::string& what) {
  std::string s(who);
  s += what;
  return s;
}

TEST(ReactivePropertyTest, NewObserverGetsCurrentValueAndOnlyChangesFollow) {
  ReactiveProperty<int> p(3);
  std::vector<int> seen;
  Subscription s = p.Subscribe([&](int v) { seen.push_back(v); });
  p.SetValue(3);  // the value it holds: silent
  p.SetValue(4);
  p.SetValue(4);
  p.SetValueAndForceNotify(4);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));
  EXPECT_EQ(p.Value(), 4);
}

TEST(ReactivePropertyTest, NestedChangeIsDeliveredAtOnceAndOuterValueStillArrives) {
  // A sets "Complete" -> "NewCostume" inside its own notification: later observers see the nested
  // value first, then the outer one; everyone gets both.
  ReactiveProperty<std::string> status("Init");
  std::vector<std::string> log;
  Subscription a = status.Subscribe([&](const std::string& v) {
    log.push_back(Tag("A:", v));
    if (v == "Complete") status.SetValue("NewCostume");
  });
  Subscription b = status.Subscribe([&](const std::string& v) { log.push_back(Tag("B:", v)); });
  log.clear();
  status.SetValue("Complete");
  EXPECT_EQ(log, (std::vector<std::string>{"A:Complete", "A:NewCostume", "B:NewCostume", "B:Complete"}));
  EXPECT_EQ(status.Value(), "NewCostume");
}

TEST(ReactivePropertyTest, UnsubscribeAndSubscribeInsideNotification) {
  ReactiveProperty<int> p(0);
  std::vector<std::string> log;
  Subscription b, c, late;
  Subscription a = p.Subscribe([&](int v) {
    log.push_back(Tag("A", std::to_string(v)));
    if (v == 1) {
      b.Dispose();  // later observer removed before it is reached
      late = p.Subscribe([&](int w) { log.push_back(Tag("L", std::to_string(w))); });
    }
  });
  b = p.Subscribe([&](int v) { log.push_back(Tag("B", std::to_string(v))); });
  c = p.Subscribe([&](int v) {
    log.push_back(Tag("C", std::to_string(v)));
    if (v == 1) c.Dispose();  // itself, while running
  });
  log.clear();
  p.SetValue(1);
  // L got the current value on subscribing, but not the in-flight delivery.
  EXPECT_EQ(log, (std::vector<std::string>{"A1", "L1", "C1"}));
  log.clear();
  p.SetValue(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A2", "L2"}));
  EXPECT_EQ(p.observerCount(), 2u);
}

TEST(ReactivePropertyTest, SubscriptionOutlivingPropertyIsHarmless) {
  Subscription s;
  bool completed = false;
  {
    ReactiveProperty<int> p(1);
    s = p.Subscribe([](int) {}, [&] { completed = true; });
  }
  EXPECT_TRUE(completed);
  s.Dispose();
}

TEST(SubjectTest, PassesRepeatsHasNoCurrentValueAndCompletes) {
  Subject<int> subject;
  subject.OnNext(1);  // nobody yet
  std::vector<int> seen;
  int completions = 0;
  Subscription s = subject.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
  subject.OnNext(2);
  subject.OnNext(2);
  subject.OnCompleted();
  subject.OnNext(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 2}));
  EXPECT_EQ(completions, 1);
  Subscription after = subject.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
}

TEST(SubjectTest, DisposedSubscriptionStopsDelivery) {
  Subject<Unit> signal;
  int count = 0;
  Subscription s = signal.Subscribe([&] { ++count; });
  signal.OnNext();
  s.Dispose();
  signal.OnNext();
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(signal.hasObservers());
}

}  // namespace
