#pragma once
// An owned, move-only subscription: the reaction ends when this object is disposed or destroyed.
// Bind one to a component with `std::move(sub).AddTo(component)` (or `stream.Subscribe(...).AddTo(*this)`)
// so it ends when that component is destroyed.

#include <functional>
#include <utility>

namespace Engine {

class Component;
class SubscriptionBag;

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
  Subscription(Subscription&& o) noexcept : dispose_(std::exchange(o.dispose_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Dispose();
      dispose_ = std::exchange(o.dispose_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  // Ends the reaction now; safe to call twice and from inside the reaction itself.
  void Dispose() {
    if (!dispose_) return;
    auto fn = std::move(dispose_);
    dispose_ = nullptr;
    fn();
  }
  // False once disposed (or for an empty subscription). A stream that completed on its own still
  // reads true until disposed.
  bool active() const { return static_cast<bool>(dispose_); }

  // Ends the reaction when `owner` is destroyed (at once if it already is).
  void AddTo(Component& owner) &&;
  void AddTo(SubscriptionBag& bag) &&;

 private:
  std::function<void()> dispose_;
};

}  // namespace Engine
