#pragma once
// The game's delegate, event and small record types.

#include <functional>
#include <utility>
#include <vector>

namespace Frostline {

// Action<> takes nothing; Action<A, B> takes two arguments. All return nothing.
template <class... Args>
using Action = std::function<void(Args...)>;

// Func<R> returns R; Func<T, R> takes a T and returns R.
template <class... Ts>
struct FuncOf;
template <class R>
struct FuncOf<R> {
  using type = std::function<R()>;
};
template <class T, class R>
struct FuncOf<T, R> {
  using type = std::function<R(T)>;
};
template <class... Ts>
using Func = typename FuncOf<Ts...>::type;

// A listener list set up in content or code (an editable event with zero or one argument).
template <class... Args>
class Event {
 public:
  void AddListener(Action<Args...> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // A listener may add listeners; those run from the next invocation on.
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (listeners_[i]) listeners_[i](args...);
    }
  }

 private:
  std::vector<Action<Args...>> listeners_;
};

template <class T0, class T1>
struct Param2 {
  T0 Param0{};
  T1 Param1{};
  Param2() = default;
  Param2(T0 p0, T1 p1) : Param0(std::move(p0)), Param1(std::move(p1)) {}
};

template <class T0, class T1, class T2>
struct Param3 {
  T0 Param0{};
  T1 Param1{};
  T2 Param2{};
  Param3() = default;
  Param3(T0 p0, T1 p1, T2 p2) : Param0(std::move(p0)), Param1(std::move(p1)), Param2(std::move(p2)) {}
};

}  // namespace Frostline
