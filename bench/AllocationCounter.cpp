#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<uint64_t> g_mallocs{0};
}  // namespace

namespace FrostlineBench {
uint64_t MallocCount() { return g_mallocs.load(std::memory_order_relaxed); }
}  // namespace FrostlineBench

// The program's own malloc family wins over the C library's for every shared library too; these
// count and hand over to glibc's implementation (free stays glibc's).
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t size) {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
}
