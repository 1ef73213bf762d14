#include "engine/core/Random.h"

#include <random>

namespace Engine {

namespace {
// mt19937's output sequence is fixed by the standard; the mapping to ranges is our own,
// so a seed gives the same numbers with any standard library.
std::mt19937 g_engine(12345u);
uint32_t g_seed = 12345u;
uint64_t g_draws = 0;
}  // namespace

void Random::InitState(uint32_t seed) {
  g_seed = seed;
  g_engine.seed(seed);
  g_draws = 0;
}

uint64_t Random::draws() { return g_draws; }

void Random::Restore(uint32_t seed, uint64_t draws) {
  InitState(seed);
  g_engine.discard(draws);
  g_draws = draws;
}

uint32_t Random::seed() { return g_seed; }

uint32_t Random::NextUInt() {
  ++g_draws;
  return static_cast<uint32_t>(g_engine());
}

float Random::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace Engine
