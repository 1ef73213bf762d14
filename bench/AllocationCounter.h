#pragma once
// Counts heap allocations made by the benchmark process: C++ allocations (global operator new is
// replaced), which is our code and the C++ libraries, and every malloc / calloc / realloc, which
// adds the C libraries underneath (the GL driver above all).

#include <cstdint>

namespace FrostlineBench {
uint64_t AllocationCount();
// All C-level allocations, operator new's included.
uint64_t MallocCount();
}
