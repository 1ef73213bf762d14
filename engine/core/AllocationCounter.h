#pragma once
// Counts the process's heap allocations: the global operator new is replaced by one that counts
// and calls malloc. Benchmarks, the steady-frame tests and `frostline --benchmark` read it to
// tell how many allocations a frame made.

#include <cstdint>

namespace Engine::AllocationCounter {

// Allocations made through operator new since the process started.
uint64_t Count();

}  // namespace Engine::AllocationCounter
