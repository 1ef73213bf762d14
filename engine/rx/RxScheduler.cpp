/*
 * Runs deferred callbacks and per-frame streams from the world's update phases. Scheduling calls
 * all go through Push, which appends an item to items_; an update notifies the update observers,
 * then runs due frame items, then due timed items, and last compacts the list. Finishing or
 * cancelling an item while callbacks run only marks it dead, so the raw pointers in due_ hold.
 * Dead items are emptied into spare_ and reused, so work is identified by its id, not by its item.
 */
#include "engine/rx/RxScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"

namespace Engine {

namespace {
// Float time accumulated over frames lands a hair short of the due time; treat that as due.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RxScheduler::RxScheduler()
    : System(kRxSchedulerOrder),
      update_(std::make_shared<ObserverList<int64_t>>()),
      lateUpdate_(std::make_shared<ObserverList<int64_t>>()),
      fixedUpdate_(std::make_shared<ObserverList<int64_t>>()) {
  items_.reserve(64);
  graveyard_.reserve(64);
  spare_.reserve(64);
  for (int i = 0; i < 32; ++i) spare_.push_back(std::make_unique<Item>());
  due_.reserve(64);
}

RxScheduler::~RxScheduler() {
  // Pending callbacks may hold subscriptions into the lists; free them while those still exist.
  auto items = std::move(items_);
  items.clear();
}

RxScheduler& RxScheduler::Get() {
  World* w = World::Current();
  assert(w && "streams need a current world");
  return w->GetOrAddSystem<RxScheduler>();
}

// Ids only grow and items are appended, which keeps items_ sorted by id for the binary search in
// Cancel. Recycle has already cleared fn and link, so a reused item needs just the fields set
// here.
RxScheduler::Item& RxScheduler::Push(bool byFrame, int64_t dueFrame, double dueTime, double period, Callback fn) {
  std::unique_ptr<Item> item;
  if (spare_.empty()) {
    item = std::make_unique<Item>();
  } else {
    item = std::move(spare_.back());
    spare_.pop_back();
  }
  item->id = nextId_++;
  item->byFrame = byFrame;
  item->dueFrame = dueFrame;
  item->dueTime = dueTime;
  item->period = period;
  item->fn = std::move(fn);
  item->alive = true;
  item->linked = false;
  items_.push_back(std::move(item));
  return *items_.back();
}

uint64_t RxScheduler::ScheduleFrames(int frames, Callback fn) {
  return Push(true, Time::frameCount() + std::max(frames, 0), 0.0, 0.0, std::move(fn)).id;
}

uint64_t RxScheduler::ScheduleFrames(int frames, Object& link, Callback fn) {
  Item& item = Push(true, Time::frameCount() + std::max(frames, 0), 0.0, 0.0, std::move(fn));
  item.linked = true;
  item.link.Reset(&link);
  return item.id;
}

uint64_t RxScheduler::ScheduleSeconds(double seconds, Callback fn) {
  return Push(false, 0, Time::timeAsDouble() + std::max(seconds, 0.0), 0.0, std::move(fn)).id;
}

uint64_t RxScheduler::ScheduleAt(double dueTime, Callback fn) { return Push(false, 0, dueTime, 0.0, std::move(fn)).id; }

uint64_t RxScheduler::ScheduleAt(double dueTime, Object& link, Callback fn) {
  Item& item = Push(false, 0, dueTime, 0.0, std::move(fn));
  item.linked = true;
  item.link.Reset(&link);
  return item.id;
}

// The floor on period keeps it above zero, since RunDue takes a zero period to mean one-shot.
uint64_t RxScheduler::SchedulePeriodic(double firstDue, double period, Callback fn) {
  return Push(false, 0, firstDue, std::max(period, 1e-6), std::move(fn)).id;
}

void RxScheduler::Cancel(uint64_t id) {
  auto it = std::lower_bound(items_.begin(), items_.end(), id,
                             [](const std::unique_ptr<Item>& i, uint64_t v) { return i->id < v; });
  // A one-shot is marked dead before its callback runs, so cancelling its own id from inside that
  // callback ends here.
  if (it == items_.end() || (*it)->id != id || !(*it)->alive) return;
  (*it)->alive = false;
  dirty_ = true;
  if (running_ == 0) {
    // Taken out of items_ before recycling, because freeing its captures may call Cancel again.
    std::unique_ptr<Item> doomed = std::move(*it);
    items_.erase(it);
    Recycle(std::move(doomed));
  }
}

size_t RxScheduler::pendingCount() const {
  return static_cast<size_t>(
      std::count_if(items_.begin(), items_.end(), [](const std::unique_ptr<Item>& i) { return i->alive; }));
}

void RxScheduler::RunDue(bool byFrame) {
  const int64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  due_.clear();
  // Due items are collected before any callback runs, so new work waits for a later pass: a
  // zero-frame item added from a frame callback runs in the next update, while a zero-second timer
  // added there still makes this update's timed pass.
  for (const auto& it : items_) {
    if (!it->alive || it->byFrame != byFrame) continue;
    if (byFrame ? it->dueFrame <= frame : it->dueTime <= now + kTimeSlack) due_.push_back(it.get());
  }
  if (due_.empty()) return;
  if (!byFrame) {
    // Earlier due times first; equal ones in scheduling order (std::sort, as stable_sort allocates).
    std::sort(due_.begin(), due_.end(), [](const Item* a, const Item* b) {
      return a->dueTime != b->dueTime ? a->dueTime < b->dueTime : a->id < b->id;
    });
  }
  ++running_;
  // Items are not freed while running_, so the pointers and the callbacks stay valid.
  for (Item* it : due_) {
    if (!it->alive) continue;
    if (it->period > 0.0) {
      it->dueTime += it->period;
      // With period 0.5 and due time 10.0, a run at 10.1 re-arms for 10.5; a run at 11.2 finds
      // 10.5 already past and re-arms for 11.7.
      if (it->dueTime <= now + kTimeSlack) it->dueTime = now + it->period;  // fell behind: no bursts
    } else {
      it->alive = false;
      dirty_ = true;
    }
    if (it->linked && !it->link) continue;  // its object is gone
    it->fn();
  }
  --running_;
}

void RxScheduler::OnUpdate() {
  update_->Notify(Time::frameCount());
  RunDue(true);
  RunDue(false);
  if (dirty_ && running_ == 0) Compact();
}

void RxScheduler::Compact() {
  dirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < items_.size(); ++r) {
    if (!items_[r]->alive) {
      graveyard_.push_back(std::move(items_[r]));
      continue;
    }
    // Live items slide forward in order, so ids stay sorted; the slots from w on are left null and
    // cut by the resize.
    if (w != r) items_[w] = std::move(items_[r]);
    ++w;
  }
  items_.resize(w);
  // Freed after the list is consistent: a callback's captures may cancel other items.
  while (!graveyard_.empty()) {
    std::unique_ptr<Item> doomed = std::move(graveyard_.back());
    graveyard_.pop_back();
    Recycle(std::move(doomed));
  }
}

void RxScheduler::Recycle(std::unique_ptr<Item> item) {
  item->fn = nullptr;  // its captures go now, not when the item is next used
  item->link.Reset();
  spare_.push_back(std::move(item));
}

void RxScheduler::OnLateUpdate() { lateUpdate_->Notify(Time::frameCount()); }

void RxScheduler::OnFixedUpdate() { fixedUpdate_->Notify(Time::frameCount()); }

}  // namespace Engine
