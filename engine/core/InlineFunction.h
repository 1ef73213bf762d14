#pragma once
// A move-only callable that keeps its target in place when it fits `Capacity` bytes, so storing a
// lambda with a few captures allocates nothing (std::function keeps only 16 bytes in place). A
// larger target still works but goes on the heap. Used where callbacks are made every frame:
// tweens, timers, destroy hooks.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  InlineFunction(F&& f) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
      if (f == nullptr) return;
    }
    if constexpr (FitsInPlace<D>()) {
      ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
      ops_ = &kInPlace<D>;
    } else {
      *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
      ops_ = &kOnHeap<D>;
    }
  }

  InlineFunction(InlineFunction&& o) noexcept { Take(o); }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      reset();
      Take(o);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { reset(); }

  // Calls the target (which must be set), as std::function does: const, target not const.
  R operator()(Args... args) const { return ops_->call(const_cast<unsigned char*>(room_), std::forward<Args>(args)...); }
  explicit operator bool() const noexcept { return ops_ != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

  void reset() noexcept {
    if (!ops_) return;
    const Ops* ops = std::exchange(ops_, nullptr);
    ops->destroy(room_);
  }

 private:
  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  struct Ops {
    R (*call)(void*, Args&&...);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` without a target
    void (*destroy)(void*) noexcept;
  };

  template <class D>
  static constexpr bool FitsInPlace() {
    return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<D>;
  }
  template <class D>
  static R Invoke(D& target, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(target, std::forward<Args>(args)...);
    } else {
      return std::invoke(target, std::forward<Args>(args)...);
    }
  }
  template <class D>
  static constexpr Ops kInPlace{
      [](void* p, Args&&... args) -> R { return Invoke(*static_cast<D*>(p), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept {
        D* src = static_cast<D*>(from);
        ::new (to) D(std::move(*src));
        src->~D();
      },
      [](void* p) noexcept { static_cast<D*>(p)->~D(); }};
  template <class D>
  static constexpr Ops kOnHeap{
      [](void* p, Args&&... args) -> R { return Invoke(**static_cast<D**>(p), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
      [](void* p) noexcept { delete *static_cast<D**>(p); }};

  void Take(InlineFunction& o) noexcept {
    if (!o.ops_) return;
    o.ops_->move(o.room_, room_);
    ops_ = std::exchange(o.ops_, nullptr);
  }

  alignas(std::max_align_t) unsigned char room_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace Engine
