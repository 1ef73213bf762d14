#pragma once
// Counts heap allocations made by the benchmark process (global operator new is replaced).

#include <cstdint>

namespace FrostlineBench {
uint64_t AllocationCount();
}
