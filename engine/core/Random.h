#pragma once
// The one shared, seeded pseudo-random generator. Same seed, same sequence on every platform.

#include <cstdint>

namespace Engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  static uint32_t seed();
  // Uniform in [0, 1].
  static float value();
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static uint32_t NextUInt();

  // Numbers drawn since the last InitState: with the seed, the generator's whole state (replays
  // store the pair and Restore it).
  static uint64_t draws();
  static void Restore(uint32_t seed, uint64_t draws);
};

// Integer in [0, end): the shared generator's common use.
inline int GetRandom(int end) { return Random::Range(0, end); }

}  // namespace Engine
