#pragma once
// The observers of one source, notified in subscription order.
// Safe against subscribe / unsubscribe / nested notification from inside a callback: entries are
// only marked dead while a notification runs and freed once the outermost one has finished.
// Observers added during a notification are not called for the value being delivered.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Observer.h"
#include "engine/rx/Subscription.h"

namespace Engine {

template <class T>
class ObserverList {
 public:
  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  // Adds an observer; the subscription removes it (and does nothing once the list is gone).
  // With `initial`, the new observer is then handed that value (an observable value's current one).
  static Subscription Add(const std::shared_ptr<ObserverList>& self, Observer<T> obs,
                          const T* initial = nullptr) {
    if (self->completed_) {
      if (obs.onCompleted) obs.onCompleted();
      return {};
    }
    const uint64_t id = self->nextId_++;
    self->entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(obs), true}));
    Entry* entry = self->entries_.back().get();
    std::weak_ptr<ObserverList> weak = self;
    Subscription sub([weak, id] {
      if (auto list = weak.lock()) list->Remove(id);
    });
    if (initial) {
      Depth guard(*self);
      entry->obs.onNext(*initial);
    }
    return sub;
  }

  void Notify(const T& value) {
    Depth guard(*this);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry* e = entries_[i].get();
      if (e->alive) e->obs.onNext(value);
    }
  }

  // Completes every observer and refuses new ones (they complete at once).
  void Complete() {
    if (completed_) return;
    completed_ = true;
    Depth guard(*this);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry* e = entries_[i].get();
      if (!e->alive) continue;
      e->alive = false;
      dirty_ = true;
      if (e->obs.onCompleted) e->obs.onCompleted();
    }
  }

  bool completed() const { return completed_; }
  size_t count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
  }

 private:
  struct Entry {
    uint64_t id;
    Observer<T> obs;
    bool alive;
  };
  struct Depth {
    explicit Depth(ObserverList& l) : list(l) { ++list.depth_; }
    ~Depth() {
      if (--list.depth_ == 0 && list.dirty_) list.Compact();
    }
    ObserverList& list;
  };

  void Remove(uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    if (it == entries_.end() || (*it)->id != id) return;
    if (depth_ > 0) {
      (*it)->alive = false;
      dirty_ = true;
      return;
    }
    // Free the observer only after the list is consistent: its captures may unsubscribe again.
    std::unique_ptr<Entry> doomed = std::move(*it);
    entries_.erase(it);
    doomed.reset();
  }

  void Compact() {
    dirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
      if (entries_[r]->alive) {
        if (w != r) std::swap(entries_[w], entries_[r]);
        ++w;
      }
    }
    // A few dead entries (the usual case) wait in a local batch, the rest in graveyard_, so a list
    // compacting for the first time allocates nothing.
    std::array<std::unique_ptr<Entry>, 8> batch;
    size_t held = 0;
    while (entries_.size() > w) {
      if (held < batch.size()) {
        batch[held++] = std::move(entries_.back());
      } else {
        graveyard_.push_back(std::move(entries_.back()));
      }
      entries_.pop_back();
    }
    // The live part was moved forward keeping its order, so ids stay sorted.
    for (size_t i = 0; i < held; ++i) batch[i].reset();
    while (!graveyard_.empty()) {
      std::unique_ptr<Entry> doomed = std::move(graveyard_.back());
      graveyard_.pop_back();
      doomed.reset();
    }
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> graveyard_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
  bool completed_ = false;
};

}  // namespace Engine
