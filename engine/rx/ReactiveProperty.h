#pragma once
// An observable value: holds a current value, hands it to each new observer at once, and notifies
// only changes (setting the value it holds notifies nobody). Delivery is synchronous, in
// subscription order; a change made inside a notification is delivered at once, nested, and the
// outer notification then goes on with the value it was delivering.
// A ReactiveProperty is itself an Observable<T>, so operators chain on it directly.

#include <memory>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace Engine {

template <class T>
class ReactiveProperty : public Observable<T> {
 public:
  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : core_(std::make_shared<Core>(std::move(initial))) {
    std::weak_ptr<Core> weak = core_;
    this->subscribe_ =
        std::make_shared<const typename Observable<T>::SubscribeFn>([weak](Observer<T> obs) -> Subscription {
          auto core = weak.lock();
          if (!core) {
            if (obs.onCompleted) obs.onCompleted();
            return {};
          }
          // Connect, then hand over the current value (a copy: the reaction may change it).
          const T current = core->value;
          std::shared_ptr<ObserverList<T>> list(core, &core->list);
          return ObserverList<T>::Add(list, std::move(obs), &current);
        });
  }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  ~ReactiveProperty() { core_->list.Complete(); }

  const T& Value() const { return core_->value; }
  // Stores the value and notifies the observers if it differs from the one held.
  void SetValue(const T& value) {
    if (core_->value == value) return;
    SetValueAndForceNotify(value);
  }
  // Stores the value and notifies even if it is unchanged.
  void SetValueAndForceNotify(const T& value) {
    // Held for the notification: a reaction may destroy this property's owner.
    std::shared_ptr<Core> core = core_;
    core->value = value;
    const T delivering = core->value;
    core->list.Notify(delivering);
  }

  Observable<T> AsObservable() const { return *this; }
  size_t observerCount() const { return core_->list.count(); }

 private:
  struct Core {
    explicit Core(T v) : value(std::move(v)) {}
    T value;
    ObserverList<T> list;
  };
  std::shared_ptr<Core> core_;
};

}  // namespace Engine
