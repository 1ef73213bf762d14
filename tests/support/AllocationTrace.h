#pragma once
// Records where heap allocations come from while it lives (one at a time), so a test that expects
// none can say which code made them: the call stacks, grouped, most frequent first. Allocations a
// shared library makes on its own (the GL driver's shader compiler, say) can be told apart from
// ours: those whose nearest caller outside the C++ and C runtimes is not in this program.

#include <cstddef>
#include <string>

namespace FrostlineTest {

class AllocationTrace {
 public:
  AllocationTrace();
  ~AllocationTrace();
  AllocationTrace(const AllocationTrace&) = delete;
  AllocationTrace& operator=(const AllocationTrace&) = delete;

  // Stops recording (allocations are still counted) or starts again.
  void SetRecording(bool on);
  // Forgets what was recorded after the first `keep` allocations.
  void Rewind(size_t keep);
  // Allocations recorded (those beyond the store's room are counted but have no stack).
  size_t count() const;
  // Of the allocations recorded from the `from`-th on, those this program's code made (one beyond
  // the store's room counts as ours).
  size_t CountOurs(size_t from) const;
  // The `maxStacks` most frequent call stacks of ours, symbolized, each with its count.
  std::string Report(size_t maxStacks = 12) const;
};

}  // namespace FrostlineTest
