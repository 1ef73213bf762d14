#pragma once
// A list of listeners a widget invokes (button clicks, value changes). Listeners may add or remove
// listeners while it runs; those added run from the next invocation.

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  uint64_t AddListener(Listener fn) {
    listeners_.push_back(Entry{next_, std::move(fn)});
    return next_++;
  }
  void RemoveListener(uint64_t handle) {
    for (auto& e : listeners_) {
      if (e.handle == handle) e.fn = nullptr;
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : listeners_) e.fn = nullptr;
    Compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const auto& e : listeners_) n += e.fn ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
      if (listeners_[i].fn) listeners_[i].fn(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    uint64_t handle;
    Listener fn;
  };
  void Compact() {
    if (depth_ > 0) return;  // removed entries stay as holes while invoking
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> listeners_;
  uint64_t next_ = 1;
  int depth_ = 0;
};

}  // namespace Engine
