/*
 * Drives Engine::InlineFunction through construction, move, call, reset and reassignment, while
 * counters in the test's own stack frame record live captures, calls and heap allocations. One
 * templated check runs with a small and a large capture, and a second test feeds the wrapper null
 * and non-null sources.
 */
#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AllocationCounter.h"

using Engine::InlineFunction;

namespace {

// Counts live copies of a capture, so a lost or doubled target shows.
struct Probe {
  explicit Probe(int* live) : live(live) { ++*live; }
  Probe(const Probe& o) : live(o.live) { ++*live; }
  // A moved-from Probe still counts until its destructor runs, so a wrapper that moves its target
  // without destroying the source leaves live at 2.
  Probe(Probe&& o) noexcept : live(o.live) { ++*live; }
  ~Probe() { --*live; }
  int* live;
};

template <size_t Pad>
void CheckOwnsItsTarget(bool inPlace) {
  int live = 0;
  int calls = 0;
  {
    std::array<char, Pad> pad{};
    const uint64_t before = Engine::AllocationCounter::Count();
    InlineFunction<int(int)> f([p = Probe(&live), pad, &calls](int x) {
      ++calls;
      return x + static_cast<int>(pad.size());
    });
    // The lambda itself sits on the stack, so an allocation counted here comes from the wrapper
    // storing it.
    EXPECT_EQ(Engine::AllocationCounter::Count() - before, inPlace ? 0u : 1u);
    EXPECT_EQ(live, 1);
    InlineFunction<int(int)> g(std::move(f));
    EXPECT_FALSE(f);
    EXPECT_EQ(g(1), 1 + static_cast<int>(Pad));
    f = std::move(g);
    EXPECT_EQ(f(2), 2 + static_cast<int>(Pad));
    EXPECT_EQ(live, 1);
    f = nullptr;
    EXPECT_EQ(live, 0);
    // This target is left in place on purpose: live falling to 0 after the block shows that the
    // destructor releases it.
    f = [p = Probe(&live)](int x) { return x; };
  }
  EXPECT_EQ(live, 0);
  EXPECT_EQ(calls, 2);
}

TEST(InlineFunctionTest, KeepsSmallTargetsInPlaceAndLargeOnesOnTheHeap) {
  CheckOwnsItsTarget<8>(true);
  CheckOwnsItsTarget<200>(false);
}

TEST(InlineFunctionTest, EmptyStdFunctionOrPointerMakesAnEmptyOne) {
  InlineFunction<void()> a = std::function<void()>();
  void (*none)() = nullptr;
  InlineFunction<void()> b = none;
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  int n = 0;
  InlineFunction<void()> c = std::function<void()>([&n] { ++n; });
  c();
  EXPECT_EQ(n, 1);
}

}  // namespace
