#pragma once
// Counts the process's heap allocations: the global operator new is replaced by one that counts
// and calls malloc. Benchmarks, the steady-frame tests and `frostline --benchmark` read it to
// tell how many allocations a frame made.

#include <cstddef>
#include <cstdint>

namespace Engine::AllocationCounter {

// Allocations made through operator new since the process started.
uint64_t Count();

// Called for each counted allocation while set (null: none), on the allocating thread, so a test
// can report where an unwanted allocation came from. Allocations the observer makes itself are
// counted but not observed again.
using Observer = void (*)(std::size_t size);
void SetObserver(Observer observer);

}  // namespace Engine::AllocationCounter
