#pragma once
// Handlers added at run time: lists of functions per event type on any object. The object catches
// only the event types it has functions for, so a trigger with down / up functions does not take
// drags away from a scroll view above it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class EventTrigger : public Behaviour {
 public:
  using Callback = std::function<void(PointerEventData&)>;

  // Returns a handle for RemoveListener.
  uint64_t AddListener(EventTriggerType type, Callback fn);
  void RemoveListener(uint64_t handle);
  void RemoveAllListeners() { entries_.clear(); }
  bool Handles(EventTriggerType type) const;
  void Invoke(EventTriggerType type, PointerEventData& e);

  // The trigger on `go`, added when there is none.
  static EventTrigger& On(GameObject& go);

 private:
  struct Entry {
    EventTriggerType type;
    uint64_t handle;
    Callback fn;
  };
  std::vector<Entry> entries_;
  uint64_t next_ = 1;
};

}  // namespace Engine
