#pragma once
// Weak reference to a world object (or to an interface one of them implements).
// Reads as empty once the target is destroyed; it never dangles.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor)
  Ref(T& target) { Reset(&target); }  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
    Reset(other.Get());
  }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_.reset();
    if (!target) return;
    const Object* obj = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      obj = target;
    } else {
      obj = dynamic_cast<const Object*>(target);
    }
    if (obj && obj->IsAlive()) {
      life_ = obj->lifeline();
    } else {
      ptr_ = nullptr;
    }
  }

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifeline> life_;
};

}  // namespace Engine
