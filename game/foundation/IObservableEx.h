#pragma once
// A component that offers one stream to whoever finds it by this interface alone
// (the result screen reaches the progress map's end signal this way).

#include "engine/rx/Observable.h"

namespace Frostline::Utility {

template <class T>
class IObservableEx {
 public:
  virtual ~IObservableEx() = default;
  virtual Engine::Observable<T> OnStream() = 0;
};

}  // namespace Frostline::Utility
