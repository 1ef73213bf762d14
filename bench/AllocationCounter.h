#pragma once
// The benchmarks' name for the process's allocation count (engine/core/AllocationCounter.h).

#include <cstdint>

#include "engine/core/AllocationCounter.h"

namespace FrostlineBench {
inline uint64_t AllocationCount() { return Engine::AllocationCounter::Count(); }
}  // namespace FrostlineBench
