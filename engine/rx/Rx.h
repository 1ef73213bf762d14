#pragma once
// Stream factories on the frame scheduler, and the umbrella include of the streams module.
// All of them need a current world; time-based ones count scaled game time.

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/World.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/RxScheduler.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/SubscriptionBag.h"
#include "engine/rx/Unit.h"

namespace Engine::Rx {

namespace Detail {
inline Observable<int64_t> FromList(std::shared_ptr<ObserverList<int64_t>> (*pick)(RxScheduler&)) {
  return Observable<int64_t>::Create([pick](Observer<int64_t> obs) {
    return ObserverList<int64_t>::Add(pick(RxScheduler::Get()), std::move(obs));
  });
}
}  // namespace Detail

// Every frame's update phase (after behaviours' Update); the value is the frame count.
inline Observable<int64_t> EveryUpdate() {
  return Detail::FromList([](RxScheduler& s) { return s.updateList(); });
}
// Every frame's late-update phase (after behaviours' LateUpdate).
inline Observable<int64_t> EveryLateUpdate() {
  return Detail::FromList([](RxScheduler& s) { return s.lateUpdateList(); });
}
// Every fixed step, after behaviours' FixedUpdate and before the physics step.
inline Observable<int64_t> EveryFixedUpdate() {
  return Detail::FromList([](RxScheduler& s) { return s.fixedUpdateList(); });
}

// One value (0) after `dueSeconds` of scaled time, then completes. With a period, it goes on
// delivering 1, 2, ... every `periodSeconds` and never completes.
inline Observable<int64_t> Timer(double dueSeconds, std::optional<double> periodSeconds = std::nullopt) {
  return Observable<int64_t>::Create([dueSeconds, periodSeconds](Observer<int64_t> down) -> Subscription {
    struct State {
      Observer<int64_t> down;
      uint64_t timer = 0;
      int64_t count = 0;
      bool done = false;
    };
    auto st = std::make_shared<State>();
    st->down = std::move(down);
    RxScheduler& sched = RxScheduler::Get();
    const double due = Time::timeAsDouble() + std::max(dueSeconds, 0.0);
    if (periodSeconds) {
      st->timer = sched.SchedulePeriodic(due, *periodSeconds, [st] {
        if (!st->done) st->down.onNext(st->count++);
      });
    } else {
      st->timer = sched.ScheduleAt(due, [st] {
        State* raw = st.get();
        if (raw->done) return;
        raw->done = true;
        raw->timer = 0;
        auto c = std::move(raw->down.onCompleted);
        raw->down.onNext(0);
        if (c) c();
      });
    }
    return Subscription([st] {
      st->done = true;
      if (!st->timer) return;
      if (World* w = World::Current()) {
        if (auto* s = w->GetSystem<RxScheduler>()) s->Cancel(std::exchange(st->timer, 0));
      }
    });
  });
}
// 0, 1, 2, ... every `periodSeconds` of scaled time.
inline Observable<int64_t> Interval(double periodSeconds) { return Timer(periodSeconds, periodSeconds); }
// One value after `frames` frames.
inline Observable<Unit> TimerFrame(int frames) {
  return Observable<Unit>::Create([frames](Observer<Unit> down) -> Subscription {
    auto st = std::make_shared<std::pair<Observer<Unit>, bool>>(std::move(down), false);
    const uint64_t id = RxScheduler::Get().ScheduleFrames(frames, [st] {
      if (st->second) return;
      st->second = true;
      auto c = std::move(st->first.onCompleted);
      st->first.onNext(Unit{});
      if (c) c();
    });
    return Subscription([st, id] {
      if (!st->second) RxScheduler::Get().Cancel(id);
      st->second = true;
    });
  });
}

// The getter's value now, then each change of it, sampled every frame's update phase.
template <class Getter>
auto EveryValueChanged(Getter getter) -> Observable<std::decay_t<std::invoke_result_t<Getter&>>> {
  using T = std::decay_t<std::invoke_result_t<Getter&>>;
  return Observable<T>::Create([getter](Observer<T> down) -> Subscription {
    struct State {
      Observer<T> down;
      Getter getter;
      std::optional<T> last;
    };
    auto st = std::make_shared<State>(State{std::move(down), getter, std::nullopt});
    st->last = st->getter();
    st->down.onNext(*st->last);
    return EveryUpdate().Subscribe([st](int64_t) {
      T now = st->getter();
      if (*st->last == now) return;
      st->last = now;
      st->down.onNext(now);
    });
  });
}
// As above for a value read from an object; ends when the component is destroyed.
template <class Getter>
auto EveryValueChanged(Component& owner, Getter getter) {
  return EveryValueChanged(std::move(getter)).TakeUntilDestroy(owner);
}

// Values of all the streams as they come.
template <class T, class... More>
Observable<T> Merge(const Observable<T>& first, const More&... more) {
  return Observable<T>::Merge(std::vector<Observable<T>>{first, Observable<T>(more)...});
}

}  // namespace Engine::Rx
