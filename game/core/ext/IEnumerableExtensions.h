#pragma once
// The first element whose selected value is the least (greatest) of all.

#include <iterator>
#include <utility>

namespace Frostline::Ext {

struct IEnumerableExtensions {
  // An iterator to the first element with the smallest selected value; end() for an empty range.
  template <class Range, class Selector>
  static auto FindMin(Range& range, Selector select) {
    return Find(range, select, [](const auto& a, const auto& b) { return a < b; });
  }
  template <class Range, class Selector>
  static auto FindMax(Range& range, Selector select) {
    return Find(range, select, [](const auto& a, const auto& b) { return b < a; });
  }

 private:
  template <class Range, class Selector, class Better>
  static auto Find(Range& range, Selector& select, Better better) {
    auto best = std::begin(range);
    if (best == std::end(range)) return best;
    auto bestValue = select(*best);
    for (auto it = std::next(best); it != std::end(range); ++it) {
      auto v = select(*it);
      if (better(v, bestValue)) {
        best = it;
        bestValue = std::move(v);
      }
    }
    return best;
  }
};

}  // namespace Frostline::Ext
