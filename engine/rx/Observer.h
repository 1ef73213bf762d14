#pragma once
// What a stream delivers to: each value, then at most one completion.

#include <functional>

namespace Engine {

template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;  // may be empty
};

}  // namespace Engine
