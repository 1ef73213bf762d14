/*
 * Builds push streams out of nested subscribe functions. An operator copies the stream it is
 * called on into a new subscribe function; when someone subscribes, that function wraps the
 * downstream observer in its own and subscribes it upstream. Values and completion therefore
 * travel down through the wrapped callbacks, while disposal travels up through the returned
 * subscriptions. Operators that can end early, combine sources or delay keep a shared state per
 * subscription, whose flag silences late callbacks. A source may deliver or complete while
 * Subscribe is still running, so several operators test that flag before storing the upstream
 * subscription.
 */
#pragma once
// A stream of values of T: a cheap, copyable handle that anything can subscribe to.
// Operators chain as methods and return new streams; nothing runs until Subscribe:
//
//   status.Where([](GameStatus s) { return s == GameStatus::Complete; })
//       .DelayFrame(1)
//       .Subscribe([this] { Save(); })
//       .AddTo(*this);
//
// Index: construction, subscribing, filtering (Where, Take, First, Skip, DistinctUntilChanged,
// TakeUntil, TakeUntilDestroy), mapping (Select, AsUnitObservable), combining (Merge),
// time (DelayFrame, Delay, ThrottleFirst). Time-based operators count scaled game time.
// Sources: Subject, ReactiveProperty and the factories in engine/rx/Rx.h.

#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/rx/Observer.h"
#include "engine/rx/RxScheduler.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Unit.h"

namespace Engine {

// Declared ahead of its definition so that IsObservable can be specialised for it.
template <class T>
class Observable;

namespace RxDetail {
// Lets a reaction take the value or nothing at all: `[](int v) {...}` or `[] {...}`.
template <class T, class F>
std::function<void(const T&)> AdaptOnNext(F&& f) {
  // The form taking a value is tried first, so a callable that accepts both forms receives the
  // value. The fallback lambda is mutable so that a reaction with a non-const call operator, such
  // as a mutable lambda, still compiles.
  if constexpr (std::is_invocable_v<F&, const T&>) {
    return std::function<void(const T&)>(std::forward<F>(f));
  } else {
    static_assert(std::is_invocable_v<F&>, "a reaction takes the value (const T&) or nothing");
    return [g = std::forward<F>(f)](const T&) mutable { g(); };
  }
}
// Matches the exact type only: a reference, a const type or a class derived from Observable gives
// false.
template <class X>
struct IsObservable : std::false_type {};
template <class X>
struct IsObservable<Observable<X>> : std::true_type {};
}  // namespace RxDetail

// Copies share one immutable subscribe function. Counters and remembered values are created inside
// that function on each call, so two subscribers to the same Take(3) each get their own three
// values.
template <class T>
class Observable {
 public:
  using ValueType = T;
  using SubscribeFn = std::function<Subscription(Observer<T>)>;

  // An empty stream: never delivers anything.
  Observable() = default;
  // A stream from its subscribe function (what each new observer gets connected to).
  static Observable Create(SubscribeFn fn) {
    Observable o;
    o.subscribe_ = std::make_shared<const SubscribeFn>(std::move(fn));
    return o;
  }

  // --- Subscribing -------------------------------------------------------------------------------
  Subscription Subscribe(Observer<T> observer) const {
    // An empty stream does not complete either, so onCompleted is not called and the caller gets
    // an empty subscription.
    if (!subscribe_) return {};
    return (*subscribe_)(std::move(observer));
  }
  // The constraint leaves Observer arguments to the overload above. The completion callback stays
  // empty here, which is why operators test onCompleted before calling it.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Observer<T>>) Subscription Subscribe(F&& onNext)
  const { return Subscribe(Observer<T>{RxDetail::AdaptOnNext<T>(std::forward<F>(onNext)), {}}); }
  template <class F, class C>
  Subscription Subscribe(F&& onNext, C&& onCompleted) const {
    return Subscribe(Observer<T>{RxDetail::AdaptOnNext<T>(std::forward<F>(onNext)),
                                 std::function<void()>(std::forward<C>(onCompleted))});
  }
  bool empty() const { return !subscribe_; }

  // --- Filtering ---------------------------------------------------------------------------------
  // Values for which pred(value) is true.
  template <class P>
  Observable Where(P pred) const {
    // The predicate is called through a const copy, so a mutable lambda does not compile here.
    // Completion is handed to the upstream observer unchanged.
    Observable up = *this;
    return Create([up, pred](Observer<T> down) {
      return up.Subscribe(Observer<T>{[next = std::move(down.onNext), pred](const T& v) {
                                        if (pred(v)) next(v);
                                      },
                                      std::move(down.onCompleted)});
    });
  }

  // The first n values, then completes (and unsubscribes upstream).
  Observable Take(int n) const {
    Observable up = *this;
    return Create([up, n](Observer<T> down) -> Subscription {
      // Completes at once without subscribing upstream, so a source with side effects on
      // subscribing is left untouched.
      if (n <= 0) {
        if (down.onCompleted) down.onCompleted();
        return {};
      }
      // Shared by the upstream observer and the returned subscription. Finish sets done first, so
      // a nested call returns at once, and moves the completion callback into a local, so the last
      // step no longer touches the state. Upstream is disposed before the observer hears of the
      // completion.
      struct State {
        int remaining;
        Observer<T> down;
        Subscription up;
        bool done = false;
        void Finish() {
          if (done) return;
          done = true;
          auto c = std::move(down.onCompleted);
          up.Dispose();
          if (c) c();
        }
      };
      auto st = std::make_shared<State>(State{n, std::move(down), {}});
      Subscription s = up.Subscribe(Observer<T>{[st](const T& v) {
                                                  if (st->done) return;
                                                  // Counted before delivery, while completion comes
                                                  // after it: with n = 2 the second value brings
                                                  // remaining to 0, is passed on, and then Finish
                                                  // runs.
                                                  const bool last = --st->remaining <= 0;
                                                  st->down.onNext(v);
                                                  if (last) st->Finish();
                                                },
                                                [st] { st->Finish(); }});
      // A source with a current value may have finished us inside Subscribe.
      if (st->done) return {};
      st->up = std::move(s);
      // Unsubscribing is not completion: done is set so that late values are dropped, and
      // onCompleted is not called.
      return Subscription([st] {
        st->done = true;
        st->up.Dispose();
      });
    });
  }
  Observable First() const { return Take(1); }
  template <class P>
  Observable First(P pred) const {
    return Where(std::move(pred)).Take(1);
  }

  // Drops the first n values.
  Observable Skip(int n) const {
    Observable up = *this;
    return Create([up, n](Observer<T> down) {
      // The counter lives in the observer's callback: Skip(2) over 5, 6, 7 lowers left to 0 on 5
      // and 6 and delivers 7.
      return up.Subscribe(Observer<T>{[next = std::move(down.onNext), left = n](const T& v) mutable {
                                        if (left > 0) {
                                          --left;
                                          return;
                                        }
                                        next(v);
                                      },
                                      std::move(down.onCompleted)});
    });
  }

  // Drops a value equal to the one delivered just before it.
  Observable DistinctUntilChanged() const {
    Observable up = *this;
    return Create([up](Observer<T> down) {
      // The optional starts empty, so the first value is delivered whatever it is. Only neighbours
      // are compared: 1, 1, 2, 1 gives 1, 2, 1. T needs operator== and must be copyable.
      return up.Subscribe(
          Observer<T>{[next = std::move(down.onNext), last = std::optional<T>()](const T& v) mutable {
                        if (last && *last == v) return;
                        last = v;
                        next(v);
                      },
                      std::move(down.onCompleted)});
    });
  }

  // Values until `other` delivers its first value; then completes.
  template <class U>
  Observable TakeUntil(const Observable<U>& other) const {
    Observable up = *this;
    return Create([up, other](Observer<T> down) -> Subscription {
      // Holds both subscriptions, since whichever side ends the stream has to release the other as
      // well.
      struct State {
        Observer<T> down;
        Subscription up;
        Subscription stop;
        bool done = false;
        void Finish() {
          if (done) return;
          done = true;
          auto c = std::move(down.onCompleted);
          up.Dispose();
          stop.Dispose();
          if (c) c();
        }
      };
      auto st = std::make_shared<State>();
      st->down = std::move(down);
      // The stop signal is connected before the values. If `other` delivers a value on
      // subscribing, the stream completes here and upstream is not subscribed at all. Its
      // completion callback is left empty, so `other` completing without a value does not end the
      // stream.
      Subscription stop = other.Subscribe(Observer<U>{[st](const U&) { st->Finish(); }, {}});
      if (st->done) return {};
      st->stop = std::move(stop);
      Subscription s = up.Subscribe(Observer<T>{[st](const T& v) {
                                                  if (!st->done) st->down.onNext(v);
                                                },
                                                [st] { st->Finish(); }});
      if (st->done) return {};
      st->up = std::move(s);
      return Subscription([st] {
        st->done = true;
        st->up.Dispose();
        st->stop.Dispose();
      });
    });
  }

  // Values until `owner` is destroyed; then completes. Nothing is delivered after its OnDestroy.
  Observable TakeUntilDestroy(Component& owner) const {
    Observable up = *this;
    Ref<Component> ref(owner);
    return Create([up, ref](Observer<T> down) -> Subscription {
      // The owner is looked up at subscription time, not when the operator is applied. If it is
      // gone by then, the observer gets only the completion.
      Component* c = ref.Get();
      if (!c) {
        if (down.onCompleted) down.onCompleted();
        return {};
      }
      struct State {
        Observer<T> down;
        Subscription up;
        Ref<Component> owner;
        // Zero means that no destroy hook is left to remove.
        uint64_t hook = 0;
        bool done = false;
        void Finish() {
          if (done) return;
          done = true;
          auto c = std::move(down.onCompleted);
          up.Dispose();
          if (c) c();
        }
      };
      auto st = std::make_shared<State>();
      st->down = std::move(down);
      st->owner = ref;
      // Registered before subscribing upstream, so an owner destroyed during that call still ends
      // the stream. The id is cleared first because the hook has fired and must not be removed
      // afterwards.
      st->hook = c->AddDestroyHook([st] {
        st->hook = 0;
        st->Finish();
      });
      Subscription s = up.Subscribe(Observer<T>{[st](const T& v) {
                                                  if (!st->done) st->down.onNext(v);
                                                },
                                                [st] { st->Finish(); }});
      // Upstream completed, or the owner died, during Subscribe. In the first case the hook is
      // still registered and is taken off the owner here, as no subscription is returned that
      // could do it.
      if (st->done) {
        if (Component* o = st->owner.Get(); o && st->hook) o->RemoveDestroyHook(st->hook);
        return {};
      }
      st->up = std::move(s);
      // The owner is looked up again through the Ref, since it may have been destroyed since.
      // Swapping the id for 0 keeps a repeated disposal from removing the hook twice.
      return Subscription([st] {
        st->done = true;
        st->up.Dispose();
        if (Component* o = st->owner.Get(); o && st->hook) o->RemoveDestroyHook(std::exchange(st->hook, 0));
      });
    });
  }

  // --- Mapping -----------------------------------------------------------------------------------
  // Each value mapped through f.
  template <class F>
  auto Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    // The result type is decayed, so a function returning a reference yields a stream of copies.
    Observable up = *this;
    return Observable<U>::Create([up, f](Observer<U> down) {
      return up.Subscribe(Observer<T>{[next = std::move(down.onNext), f](const T& v) mutable { next(f(v)); },
                                      std::move(down.onCompleted)});
    });
  }
  // Each value with the one before it, from the second value on: (previous, current).
  Observable<std::pair<T, T>> Pairwise() const {
    Observable up = *this;
    return Observable<std::pair<T, T>>::Create([up](Observer<std::pair<T, T>> down) {
      return up.Subscribe(
          Observer<T>{[next = std::move(down.onNext), last = std::optional<T>()](const T& v) mutable {
                        // Stores the new value and takes out the old one in a single step, before
                        // delivery. For 1, 2, 3 the first value finds nothing stored, then (1, 2)
                        // and (2, 3) go out.
                        std::optional<T> previous = std::exchange(last, v);
                        if (previous) next(std::pair<T, T>(*previous, v));
                      },
                      std::move(down.onCompleted)});
    });
  }
  // Each value as a plain signal.
  Observable<Unit> AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
  }

  // --- Combining ---------------------------------------------------------------------------------
  // Values of all the streams as they come; completes when all have completed.
  static Observable Merge(std::vector<Observable> sources) {
    return Create([sources](Observer<T> down) -> Subscription {
      struct State {
        Observer<T> down;
        std::vector<Subscription> ups;
        size_t active = 0;
        bool done = false;
        void Finish() {
          if (done) return;
          done = true;
          auto c = std::move(down.onCompleted);
          for (auto& u : ups) u.Dispose();
          if (c) c();
        }
      };
      auto st = std::make_shared<State>();
      st->down = std::move(down);
      // Set to the full count before any source is connected, so one that completes during its own
      // Subscribe cannot bring it to zero early. With three sources, the third completion ends the
      // merged stream. An empty Observable among them does not complete, and so neither does the
      // merge.
      st->active = sources.size();
      if (sources.empty()) {
        st->Finish();
        return {};
      }
      for (const auto& src : sources) {
        Subscription s = src.Subscribe(Observer<T>{[st](const T& v) {
                                                     if (!st->done) st->down.onNext(v);
                                                   },
                                                   [st] {
                                                     if (--st->active == 0) st->Finish();
                                                   }});
        if (st->done) return {};
        st->ups.push_back(std::move(s));
      }
      return Subscription([st] {
        st->done = true;
        for (auto& u : st->ups) u.Dispose();
      });
    });
  }
  template <class... More>
  Observable Merge(const More&... more) const {
    // Includes this stream as the first source, so its subscription is made before the others.
    return Merge(std::vector<Observable>{*this, Observable(more)...});
  }

  // --- Time --------------------------------------------------------------------------------------
  // Each value (and the completion) delivered `frames` frames later, in the update phase.
  Observable DelayFrame(int frames) const {
    return Delayed(
        [frames](RxScheduler::Callback fn) { RxScheduler::Get().ScheduleFrames(frames, std::move(fn)); });
  }
  // Each value (and the completion) delivered after `seconds` of scaled game time.
  Observable Delay(double seconds) const {
    return Delayed(
        [seconds](RxScheduler::Callback fn) { RxScheduler::Get().ScheduleSeconds(seconds, std::move(fn)); });
  }
  // Lets a value through, then drops values until `seconds` of scaled time have passed.
  Observable ThrottleFirst(double seconds) const {
    Observable up = *this;
    return Create([up, seconds](Observer<T> down) {
      return up.Subscribe(Observer<T>{
          [next = std::move(down.onNext), seconds, last = std::optional<double>()](const T& v) mutable {
            // The window starts at the last value let through; dropped ones do not extend it. With
            // 0.5 seconds and values at 1.0, 1.2 and 1.5, the second is dropped and the third
            // passes. The 1e-6 tolerance keeps rounding from rejecting a value right at the end of
            // the window.
            const double now = Time::timeAsDouble();
            if (last && now < *last + seconds - 1e-6) return;
            last = now;
            next(v);
          },
          std::move(down.onCompleted)});
    });
  }

 protected:
  // Null marks the empty stream.
  std::shared_ptr<const SubscribeFn> subscribe_;

 private:
  // Common part of DelayFrame and Delay, which differ only in the scheduler call they pass in.
  // Scheduled callbacks are not withdrawn on disposal; they still run, find disposed set and
  // deliver nothing. Each callback holds the shared state, which therefore outlives the
  // subscription until the last one has run.
  template <class Schedule>
  Observable Delayed(Schedule schedule) const {
    Observable up = *this;
    return Create([up, schedule](Observer<T> down) -> Subscription {
      struct State {
        Observer<T> down;
        Subscription up;
        bool disposed = false;
      };
      auto st = std::make_shared<State>();
      st->down = std::move(down);
      Subscription s = up.Subscribe(Observer<T>{[st, schedule](const T& v) {
                                                  // The value is captured by copy because the
                                                  // reference is only good for the duration of this
                                                  // call, while the callback may run frames later.
                                                  schedule([st, v] {
                                                    if (!st->disposed) st->down.onNext(v);
                                                  });
                                                },
                                                [st, schedule] {
                                                  // Completion takes the same route as the values, so
                                                  // it is not announced at once while earlier values
                                                  // are still waiting.
                                                  schedule([st] {
                                                    if (!st->disposed && st->down.onCompleted)
                                                      st->down.onCompleted();
                                                  });
                                                }});
      st->up = std::move(s);
      return Subscription([st] {
        st->disposed = true;
        st->up.Dispose();
      });
    });
  }
};

}  // namespace Engine
