#pragma once
// Runs the routines of the current world. Update phase, after the stream scheduler and before
// the tweens (order 200); end-of-frame waits resume in OnEndOfFrame.
// A routine ends when it returns, when it is stopped, or when its behaviour is disabled,
// deactivated or destroyed; ending destroys the coroutine frame (and so its locals) at once, or
// right after it suspends if it is the one running.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"

namespace Engine {

inline constexpr int kRoutineSystemOrder = 200;

class RoutineSystem : public System {
 public:
  RoutineSystem();
  ~RoutineSystem() override;

  // The system of the current world (added on first use).
  static RoutineSystem& Get();

  // Runs the routine up to its first wait. An inactive or disabled owner cannot run routines:
  // the routine is dropped with a warning and the handle is empty.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Behaviour& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t runningCount() const;
  size_t runningCount(const Behaviour& owner) const;
  bool inEndOfFrame() const { return inEndOfFrame_; }

  void OnUpdate() override;
  void OnEndOfFrame() override;
  void OnComponentDisabled(Component& c) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  friend struct Routine::ChildAwaiter;
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    Behaviour* owner;
    Ref<Behaviour> ownerRef;
    uint64_t parent = 0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
  };
  Entry* Find(uint64_t id) const;
  uint64_t Launch(Behaviour& owner, Routine::Handle h, uint64_t parent);
  void Resume(Entry& e);
  void Finish(Entry& e);
  void StopEntry(Entry& e);
  bool Ready(const Entry& e) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;  // start order, so ids are sorted
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
  bool inEndOfFrame_ = false;
};

// Free helpers on the current world's routine system.
inline RoutineHandle StartRoutine(Behaviour& owner, Routine routine) {
  return RoutineSystem::Get().Start(owner, std::move(routine));
}
inline void StopRoutine(RoutineHandle handle) { handle.Stop(); }
inline void StopAllRoutines(Behaviour& owner) { RoutineSystem::Get().StopAll(owner); }

}  // namespace Engine
