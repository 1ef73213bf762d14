#include "support/AllocationTrace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_symbolize_pc(void* pc, const char* fmt, char* out, size_t size);
#endif

namespace FrostlineTest {
namespace {

constexpr size_t kDepth = 16;
constexpr size_t kRoom = 1 << 16;
// Frames of the observer, the counter and operator new above the allocating code.
constexpr int kSkip = 4;

struct Stack {
  std::array<void*, kDepth> pcs{};
  int depth = 0;
};

// Filled by the observer without allocating.
std::array<Stack, kRoom> g_stacks;
std::atomic<size_t> g_count{0};
std::atomic<bool> g_recording{false};

void Observe(std::size_t) {
  if (!g_recording.load(std::memory_order_relaxed)) return;
  const size_t i = g_count.fetch_add(1, std::memory_order_relaxed);
  if (i >= kRoom) return;
  void* pcs[kDepth + kSkip];
  const int n = backtrace(pcs, static_cast<int>(kDepth + kSkip));
  Stack& s = g_stacks[i];
  s.depth = std::max(0, n - kSkip);
  std::copy(pcs + (n - s.depth), pcs + n, s.pcs.begin());
}

// The object file a code address lies in (its load address).
const void* ObjectOf(const void* pc, const char** name) {
  Dl_info info{};
  if (!dladdr(pc, &info)) return nullptr;
  *name = info.dli_fname ? info.dli_fname : "";
  return info.dli_fbase;
}

bool IsRuntime(const char* name) {
  for (const char* lib : {"libstdc++", "libc.so", "libc-", "libgcc_s", "libasan", "libubsan", "ld-linux"}) {
    if (std::strstr(name, lib)) return true;
  }
  return false;
}

bool Ours(const Stack& s) {
  static const char* ownName = nullptr;
  static const void* own = ObjectOf(reinterpret_cast<const void*>(&Ours), &ownName);
  for (int i = 0; i < s.depth; ++i) {
    const char* name = "";
    const void* object = ObjectOf(static_cast<char*>(s.pcs[static_cast<size_t>(i)]) - 1, &name);
    if (object == own) return true;
    if (object && !IsRuntime(name)) return false;
  }
  return true;  // nothing to tell by: count it
}

std::string Symbolize(void* pc) {
#if defined(__SANITIZE_ADDRESS__)
  char buf[2048] = {};
  // The return address points past the call; one byte back is the call's line. Functions inlined
  // there come first, each ended by a zero, the last by an empty one.
  __sanitizer_symbolize_pc(static_cast<char*>(pc) - 1, "%f %S", buf, sizeof buf);
  std::string out;
  for (const char* f = buf; f < buf + sizeof buf && *f; f += std::strlen(f) + 1) {
    if (!out.empty()) out += "\n    ";
    out += f;
  }
  return out;
#else
  char** names = backtrace_symbols(&pc, 1);
  std::string name = names ? names[0] : "?";
  std::free(names);
  return name;
#endif
}

}  // namespace

AllocationTrace::AllocationTrace() {
  // backtrace loads its unwinder on first use: not while an allocation is being observed.
  void* warm[1];
  backtrace(warm, 1);
  g_count = 0;
  g_recording = true;
  Engine::AllocationCounter::SetObserver(Observe);
}

AllocationTrace::~AllocationTrace() {
  Engine::AllocationCounter::SetObserver(nullptr);
  g_recording = false;
}

void AllocationTrace::SetRecording(bool on) { g_recording = on; }
void AllocationTrace::Rewind(size_t keep) { g_count = std::min(keep, g_count.load()); }
size_t AllocationTrace::count() const { return g_count.load(); }

size_t AllocationTrace::CountOurs(size_t from) const {
  const size_t n = g_count.load();
  size_t ours = n > kRoom ? n - std::max(from, kRoom) : 0;
  for (size_t i = from; i < std::min(n, kRoom); ++i) ours += Ours(g_stacks[i]);
  return ours;
}

std::string AllocationTrace::Report(size_t maxStacks) const {
  const size_t n = std::min(g_count.load(), kRoom);
  std::map<std::vector<void*>, size_t> groups;
  for (size_t i = 0; i < n; ++i) {
    const Stack& s = g_stacks[i];
    if (!Ours(s)) continue;
    ++groups[std::vector<void*>(s.pcs.begin(), s.pcs.begin() + s.depth)];
  }
  std::vector<std::pair<size_t, const std::vector<void*>*>> order;
  for (const auto& [stack, times] : groups) order.emplace_back(times, &stack);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out;
  for (size_t k = 0; k < order.size() && k < maxStacks; ++k) {
    out += std::to_string(order[k].first) + " allocation(s) from:\n";
    for (void* pc : *order[k].second) out += "    " + Symbolize(pc) + "\n";
  }
  return out;
}

}  // namespace FrostlineTest
