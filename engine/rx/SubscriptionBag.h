#pragma once
// A group of subscriptions disposed together (for owners that are not components).

#include <vector>

#include "engine/rx/Subscription.h"

namespace Engine {

class SubscriptionBag {
 public:
  SubscriptionBag() = default;
  SubscriptionBag(SubscriptionBag&&) noexcept = default;
  SubscriptionBag& operator=(SubscriptionBag&& o) noexcept {
    Clear();
    items_ = std::move(o.items_);
    return *this;
  }
  ~SubscriptionBag() { Clear(); }

  void Add(Subscription s) { items_.push_back(std::move(s)); }
  // Disposes every subscription, newest first.
  void Clear() {
    auto items = std::move(items_);
    items_.clear();
    while (!items.empty()) items.pop_back();
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
};

}  // namespace Engine
