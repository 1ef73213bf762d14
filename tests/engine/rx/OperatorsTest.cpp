/*
 * Pushes values through Rx operator chains by hand and compares what comes out. A Subject or
 * ReactiveProperty is the source, lambdas at the end of the chain collect values and note
 * completion, and observerCount shows whether the chain has let go of its source. No world or
 * clock is needed, because delivery happens inside OnNext, SetValue or Subscribe.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rx/Rx.h"

using namespace Engine;

namespace {

struct ChainCase {
  const char* name;
  std::function<Observable<int>(const Observable<int>&)> chain;
  std::vector<int> expected;
  bool completes;
};

class OperatorChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(OperatorChainTest, DeliversExpectedValues) {
  const ChainCase& c = GetParam();
  Subject<int> source;
  std::vector<int> seen;
  bool completed = false;
  Subscription s = c.chain(source).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
  // The source itself never completes, so a completion seen here comes from the operator, as with
  // First and Take once they have passed their last value.
  for (int v : {1, 2, 2, 3, 1, 4}) source.OnNext(v);
  EXPECT_EQ(seen, c.expected);
  EXPECT_EQ(completed, c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Rx, OperatorChainTest,
    ::testing::Values(
        ChainCase{"Where",
                  [](const Observable<int>& o) { return o.Where([](int v) { return v % 2 == 0; }); },
                  {2, 2, 4},
                  false},
        ChainCase{"Select",
                  [](const Observable<int>& o) { return o.Select([](int v) { return v * 10; }); },
                  {10, 20, 20, 30, 10, 40},
                  false},
        ChainCase{"First", [](const Observable<int>& o) { return o.First(); }, {1}, true},
        ChainCase{"FirstMatching",
                  [](const Observable<int>& o) { return o.First([](int v) { return v > 2; }); },
                  {3},
                  true},
        ChainCase{"Take3", [](const Observable<int>& o) { return o.Take(3); }, {1, 2, 2}, true},
        ChainCase{"Skip4", [](const Observable<int>& o) { return o.Skip(4); }, {1, 4}, false},
        ChainCase{"Distinct",
                  [](const Observable<int>& o) { return o.DistinctUntilChanged(); },
                  {1, 2, 3, 1, 4},
                  false},
        ChainCase{"SkipThenTake", [](const Observable<int>& o) { return o.Skip(1).Take(2); }, {2, 2}, true},
        ChainCase{"WhereSelectDistinct",
                  [](const Observable<int>& o) {
                    // The six inputs map to 0, 1, 1, 1, 0, 1, and dropping adjacent repeats leaves
                    // 0, 1, 0, 1.
                    return o.Select([](int v) { return v > 1 ? 1 : 0; }).DistinctUntilChanged();
                  },
                  {0, 1, 0, 1},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OperatorsTest, TakeReleasesUpstreamAndWorksOnCurrentValue) {
  Subject<int> subject;
  std::vector<int> seen;
  Subscription s = subject.Take(1).Subscribe([&](int v) { seen.push_back(v); });
  EXPECT_EQ(subject.observerCount(), 1u);
  subject.OnNext(5);
  EXPECT_EQ(subject.observerCount(), 0u);

  ReactiveProperty<int> p(7);
  // A property delivers its current value during Subscribe, so First takes the 7 and completes
  // before the call returns, and the 8 finds no observer.
  Subscription t = p.First().Subscribe([&](int v) { seen.push_back(v); });
  p.SetValue(8);
  EXPECT_EQ(seen, (std::vector<int>{5, 7}));
  EXPECT_EQ(p.observerCount(), 0u);
}

TEST(OperatorsTest, MergeInterleavesAndCompletesWhenAllDo) {
  Subject<int> a, b;
  std::vector<int> seen;
  bool completed = false;
  Subscription s = a.Merge(b.Select([](int v) {
                      return -v;
                    })).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
  a.OnNext(1);
  b.OnNext(2);
  a.OnNext(3);
  // One finished input must not end the merged stream, since the other can still send values.
  a.OnCompleted();
  EXPECT_FALSE(completed);
  b.OnNext(4);
  b.OnCompleted();
  EXPECT_EQ(seen, (std::vector<int>{1, -2, 3, -4}));
  EXPECT_TRUE(completed);
}

TEST(OperatorsTest, PairwiseGivesSlidingPairs) {
  Subject<float> presses;
  std::vector<float> gaps;
  Subscription s = presses.Pairwise().Subscribe(
      [&](const std::pair<float, float>& p) { gaps.push_back(p.second - p.first); });
  // The first value has no partner, so three values give two pairs. The gaps 0.25 and 0.75 are
  // exact in binary, so comparing them for equality works.
  for (float t : {1.0f, 1.25f, 2.0f}) presses.OnNext(t);
  EXPECT_EQ(gaps, (std::vector<float>{0.25f, 0.75f}));
}

TEST(OperatorsTest, TakeUntilOtherStream) {
  Subject<int> values;
  Subject<Unit> stop;
  std::vector<int> seen;
  Subscription s = values.TakeUntil(stop.AsObservable()).Subscribe([&](int v) { seen.push_back(v); });
  values.OnNext(1);
  // The signal ends the stream and drops the subscription to values, so the 2 goes nowhere.
  stop.OnNext();
  values.OnNext(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(values.observerCount(), 0u);
}

TEST(OperatorsTest, DisposingAChainUnsubscribesItsSource) {
  ReactiveProperty<int> p(0);
  Subscription s =
      p.Where([](int v) { return v > 0; }).Select([](int v) { return v * 2; }).Subscribe([](int) {});
  EXPECT_EQ(p.observerCount(), 1u);
  // Assigning an empty Subscription disposes the one it replaces, and that has to travel up
  // through both operators to the property.
  s = Subscription();
  EXPECT_EQ(p.observerCount(), 0u);
}

}  // namespace
