/*
 * Replaces the global operator new and delete with malloc and free, counting each request on the
 * way. The throwing and nothrow forms both pass through Counted, which raises the shared total and
 * then calls the observer, if one is set. The count includes requests that then fail, and frees do
 * not lower it.
 */
#include "engine/core/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<Engine::AllocationCounter::Observer> g_observer{nullptr};
thread_local bool t_observing = false;

// Not inlined, so a stack taken by the observer always has the same frames above the caller.
[[gnu::noinline]] void Counted(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // The per-thread flag stops an observer that allocates from calling itself without end.
  if (auto observer = g_observer.load(std::memory_order_relaxed); observer && !t_observing) {
    t_observing = true;
    observer(size);
    t_observing = false;
  }
}
}  // namespace

namespace Engine::AllocationCounter {
uint64_t Count() { return g_allocations.load(std::memory_order_relaxed); }
void SetObserver(Observer observer) { g_observer.store(observer, std::memory_order_relaxed); }
}  // namespace Engine::AllocationCounter

void* operator new(std::size_t size) {
  Counted(size);
  // malloc(0) may return null, which would look like a failure here, so zero bytes are requested
  // as one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards without counting, so an array allocation counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Counted(size);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
