#pragma once
// Coins, diamonds, levels and rounds only ever count up; they stop at MaxCount instead of wrapping
// negative (which would then be saved). The save import refuses values outside 0..MaxCount.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Frostline::Utility {

inline constexpr int32_t MaxCount = 999'999'999;

// a + b held to 0..MaxCount.
constexpr int32_t AddCount(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, 0, MaxCount));
}

// A count scaled by a rate (the goal's plate), rounded up in single precision as the goal always
// has, and held to 0..MaxCount.
inline int32_t ScaleCount(int64_t a, float rate) {
  const float product = std::ceil(static_cast<float>(a) * rate);
  if (!(product > 0.0)) return 0;  // also NaN
  return product >= static_cast<float>(MaxCount) ? MaxCount : static_cast<int32_t>(product);
}

}  // namespace Frostline::Utility
