#pragma once
// Counts heap allocations made by the benchmark process: C++ allocations (the engine's counting
// operator new, engine/core/AllocationCounter.h), which is our code and the C++ libraries, and
// every malloc / calloc / realloc, which adds the C libraries underneath (the GL driver above all).

#include <cstdint>

#include "engine/core/AllocationCounter.h"

namespace FrostlineBench {
inline uint64_t AllocationCount() { return Engine::AllocationCounter::Count(); }
// All C-level allocations, operator new's included.
uint64_t MallocCount();
}  // namespace FrostlineBench
