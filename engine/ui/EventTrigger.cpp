/*
 * Keeps one flat list of listeners tagged with their event type and calls the matching ones in
 * list order.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

uint64_t EventTrigger::AddListener(EventTriggerType type, Callback fn) {
  // Counting starts at 1, so a caller can use 0 for "no listener".
  const uint64_t h = next_++;
  entries_.push_back(Entry{type, h, std::move(fn)});
  return h;
}

void EventTrigger::RemoveListener(uint64_t handle) {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handle == handle; }),
      entries_.end());
}

bool EventTrigger::Handles(EventTriggerType type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
}

void EventTrigger::Invoke(EventTriggerType type, PointerEventData& e) {
  // By index and handle: a callback may add or remove listeners.
  const size_t n = entries_.size();
  // While nothing is removed, listeners added by a callback wait for the next Invoke; the size()
  // test covers a list that shrank.
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    if (entries_[i].type != type) continue;
    // Called through a copy, as the callback may erase its own entry or make the vector
    // reallocate.
    Callback fn = entries_[i].fn;
    fn(e);
  }
}

EventTrigger& EventTrigger::On(GameObject& go) {
  if (auto* t = go.GetComponent<EventTrigger>()) return *t;
  return *go.AddComponent<EventTrigger>();
}

}  // namespace Engine
