#pragma once
// An event stream with no current value: every OnNext reaches the observers subscribed at that
// moment, repeats included; late observers get nothing of the past.
// A Subject is itself an Observable<T>, so operators chain on it directly.

#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace Engine {

template <class T>
class Subject : public Observable<T> {
 public:
  Subject() : list_(std::make_shared<ObserverList<T>>()) {
    std::weak_ptr<ObserverList<T>> weak = list_;
    this->subscribe_ =
        std::make_shared<const typename Observable<T>::SubscribeFn>([weak](Observer<T> obs) -> Subscription {
          auto list = weak.lock();
          if (!list) {
            if (obs.onCompleted) obs.onCompleted();
            return {};
          }
          return ObserverList<T>::Add(list, std::move(obs));
        });
  }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  // Observers see the stream complete when its subject goes away.
  ~Subject() { list_->Complete(); }

  // The list is held for the notification: a reaction may destroy this subject's owner.
  void OnNext(const T& value) {
    std::shared_ptr<ObserverList<T>> list = list_;
    list->Notify(value);
  }
  // Only for Subject<Unit>: a plain signal.
  void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }
  void OnCompleted() { list_->Complete(); }

  Observable<T> AsObservable() const { return *this; }
  bool hasObservers() const { return list_->count() > 0; }
  size_t observerCount() const { return list_->count(); }

 private:
  std::shared_ptr<ObserverList<T>> list_;
};

}  // namespace Engine
