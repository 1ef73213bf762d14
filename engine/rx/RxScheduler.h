#pragma once
// The frame scheduler of the streams: per-frame streams, frame delays and timers, all on the main
// thread. Added to the current world on first use.
//
// Update-phase order (ascending System order): RxScheduler (100: every-update streams, then
// frame-delayed work, then timed work), RoutineSystem (200), TweenSystem (300).
// Late update: every-late-update streams. Fixed step: every-fixed-update streams, after the
// behaviours' FixedUpdate and before the physics step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/rx/ObserverList.h"

namespace Engine {

inline constexpr int kRxSchedulerOrder = 100;

class RxScheduler : public System {
 public:
  // Work kept in place; finished items are reused, so scheduling in steady play allocates nothing.
  using Callback = InlineFunction<void()>;
  RxScheduler();
  ~RxScheduler() override;

  // The scheduler of the current world (added on first use).
  static RxScheduler& Get();

  // Runs `fn` in the update phase once `frames` frames have begun after this one (1 = next frame).
  uint64_t ScheduleFrames(int frames, Callback fn);
  // As ScheduleFrames, but dropped uncalled if `link` has been destroyed by then.
  uint64_t ScheduleFrames(int frames, Object& link, Callback fn);
  // Runs `fn` in the update phase once `seconds` of scaled game time have passed.
  uint64_t ScheduleSeconds(double seconds, Callback fn);
  // Runs `fn` when scaled time reaches `dueTime` (Time::timeAsDouble()).
  uint64_t ScheduleAt(double dueTime, Callback fn);
  // As ScheduleAt, but dropped uncalled if `link` has been destroyed by then: a timer bound to
  // an object's life without a subscription or a destroy hook.
  uint64_t ScheduleAt(double dueTime, Object& link, Callback fn);
  // Runs `fn` at `firstDue` and then every `period` seconds of scaled time (at most once per
  // frame), until cancelled. Re-arming allocates nothing.
  uint64_t SchedulePeriodic(double firstDue, double period, Callback fn);
  void Cancel(uint64_t id);
  size_t pendingCount() const;

  // Sources of the per-frame streams; the values are the frame count.
  const std::shared_ptr<ObserverList<int64_t>>& updateList() const { return update_; }
  const std::shared_ptr<ObserverList<int64_t>>& lateUpdateList() const { return lateUpdate_; }
  const std::shared_ptr<ObserverList<int64_t>>& fixedUpdateList() const { return fixedUpdate_; }

  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFixedUpdate() override;

 private:
  struct Item {
    uint64_t id;
    bool byFrame;
    int64_t dueFrame;
    double dueTime;
    double period;  // 0: one-shot
    Callback fn;
    bool alive;
    bool linked;
    Ref<Object> link;
  };
  Item& Push(bool byFrame, int64_t dueFrame, double dueTime, double period, Callback fn);
  void RunDue(bool byFrame);
  void Compact();
  void Recycle(std::unique_ptr<Item> item);

  std::shared_ptr<ObserverList<int64_t>> update_;
  std::shared_ptr<ObserverList<int64_t>> lateUpdate_;
  std::shared_ptr<ObserverList<int64_t>> fixedUpdate_;
  std::vector<std::unique_ptr<Item>> items_;  // sorted by id; stable addresses while callbacks run
  std::vector<Item*> due_;
  std::vector<std::unique_ptr<Item>> graveyard_;
  std::vector<std::unique_ptr<Item>> spare_;  // finished items, emptied, for reuse
  uint64_t nextId_ = 1;
  int running_ = 0;
  bool dirty_ = false;
};

}  // namespace Engine
