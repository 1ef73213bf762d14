/*
 * Steps suspended coroutines from two frame passes, OnUpdate and OnEndOfFrame, and ends them on
 * return, exception or stop. An awaiter writes its wait into the coroutine's promise, Ready or the
 * end-of-frame pass tests it, and Resume runs the coroutine to its next suspension. Finish
 * destroys the frame, ends its children and wakes a waiting parent. Coroutine code can re-enter
 * the system during these steps, so depth_ counts the nesting, and finished entries stay in place
 * until Compact runs at depth zero. That keeps entry references and loop indices valid.
 */
#include "engine/routine/RoutineSystem.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
constexpr double kTimeSlack = 1e-6;

// Unlike Get, this does not ask the world to add the system, so callers must handle null.
RoutineSystem* CurrentSystem() {
  World* w = World::Current();
  return w ? w->GetSystem<RoutineSystem>() : nullptr;
}
}  // namespace

// --- Awaiters -----------------------------------------------------------------------------------

void RoutineDetail::SimpleWait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = kind;
  p.frame = Time::frameCount();
  switch (kind) {
    case RoutineWait::Seconds:
      p.due = Time::timeAsDouble() + seconds;
      break;
    case RoutineWait::RealSeconds:
      p.due = static_cast<double>(Time::unscaledTime()) + seconds;
      break;
    // Asked for during that pass of frame 7, the stored frame becomes 8, which OnEndOfFrame's
    // `p.frame <= frame` test rejects until frame 8.
    case RoutineWait::EndOfFrame:
      // Asked for while end-of-frame routines run: this frame's end has passed, take the next.
      if (p.system && p.system->inEndOfFrame()) ++p.frame;
      break;
    default:
      break;
  }
}

// Returning false lets the parent carry on without suspending: it has no entry, or the child ended
// before its first wait. The parent's wait is set only after Launch, while the parent still counts
// as running, so a child that finishes inside Launch cannot resume it from within this call.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineSystem* sys = parent.promise().system;
  RoutineSystem::Entry* pe = sys ? sys->Find(parent.promise().id) : nullptr;
  if (!pe || !pe->owner) {
    child.destroy();
    return false;
  }
  const uint64_t id = sys->Launch(*pe->owner, std::exchange(child, nullptr), pe->id);
  if (!sys->IsRunning(RoutineHandle(id))) return false;  // finished without waiting
  parent.promise().wait = RoutineWait::Routine;
  parent.promise().awaited = id;
  return true;
}

bool RoutineHandle::IsRunning() const {
  RoutineSystem* sys = CurrentSystem();
  return sys && sys->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (RoutineSystem* sys = CurrentSystem()) sys->Stop(*this);
}

// --- System -------------------------------------------------------------------------------------

RoutineSystem::RoutineSystem() : System(kRoutineSystemOrder) { entries_.reserve(64); }

// The raised depth_ keeps Compact from shifting entries_ under the loops.
RoutineSystem::~RoutineSystem() {
  ++depth_;
  // No routine resumes while the world goes away: parents are not told about their children.
  for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->parent = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.done) Finish(e);
  }
  --depth_;
}

RoutineSystem& RoutineSystem::Get() {
  World* w = World::Current();
  assert(w && "routines need a current world");
  return w->GetOrAddSystem<RoutineSystem>();
}

// Binary search that relies on entries_ being sorted by id: Launch appends rising ids and Compact
// keeps their order. Finished entries are still found until compaction, so done has to be checked
// separately. Id 0 is never issued, so an empty handle finds nothing.
RoutineSystem::Entry* RoutineSystem::Find(uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
  if (it == entries_.end() || (*it)->id != id) return nullptr;
  return it->get();
}

RoutineHandle RoutineSystem::Start(Behaviour& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.isActiveAndEnabled()) {
    Log::Warning(std::string("StartRoutine: '") + owner.name() +
                 "' is inactive or disabled; the routine is dropped");
    return {};
  }
  // Ownership of the coroutine frame passes to the entry; parent 0 marks a routine that was not
  // started by another one's co_await.
  return RoutineHandle(Launch(owner, routine.Release(), 0));
}

// The promise gets its system and id before the first resume, because awaiters read them as soon
// as the coroutine suspends. The local id is returned since a routine that ends at once may
// already have been compacted away.
uint64_t RoutineSystem::Launch(Behaviour& owner, Routine::Handle h, uint64_t parent) {
  const uint64_t id = nextId_++;
  h.promise().system = this;
  h.promise().id = id;
  auto e = std::make_unique<Entry>(Entry{id, h, &owner, Ref<Behaviour>(owner), parent});
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  Resume(*raw);
  return id;
}

// An exception is logged and ends the routine here; a parent awaiting it simply continues. A stop
// requested during the run is carried out once control is back, since a coroutine frame must not
// be destroyed while it executes.
void RoutineSystem::Resume(Entry& e) {
  ++depth_;
  e.running = true;
  e.handle.promise().wait = RoutineWait::None;
  e.handle.resume();
  e.running = false;
  auto& p = e.handle.promise();
  if (p.exception) {
    try {
      std::rethrow_exception(p.exception);
    } catch (const std::exception& ex) {
      Log::Error(std::string("routine on '") + (e.ownerRef ? e.owner->name() : std::string("?")) +
                 "' threw: " + ex.what());
    } catch (...) {
      Log::Error("routine threw an unknown exception");
    }
    p.exception = nullptr;
    Finish(e);
  } else if (e.handle.done() || e.stopRequested) {
    Finish(e);
  }
  --depth_;
  if (depth_ == 0 && dirty_) Compact();
}

// Marks the entry done and empties its handle before destroying the frame, because destructors of
// the coroutine's locals may call back into the system. Children end first, then this frame, and
// only then does the parent resume.
void RoutineSystem::Finish(Entry& e) {
  if (e.done) return;
  e.done = true;
  dirty_ = true;
  // A routine awaited by this one (started with co_await) goes with it.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& c = *entries_[i];
    if (!c.done && c.parent == e.id) StopEntry(c);
  }
  Routine::Handle h = std::exchange(e.handle, nullptr);
  if (h) h.destroy();
  // A parent waiting on this child resumes at once rather than a frame later.
  if (e.parent) {
    Entry* parent = Find(e.parent);
    if (parent && !parent->done && !parent->running && parent->handle &&
        parent->handle.promise().wait == RoutineWait::Routine && parent->handle.promise().awaited == e.id) {
      Resume(*parent);
    }
  }
}

// A running entry is only flagged, and Resume finishes it later. That covers a routine further up
// the call stack, such as a parent whose child is being launched.
void RoutineSystem::StopEntry(Entry& e) {
  if (e.done) return;
  if (e.running) {
    e.stopRequested = true;
    return;
  }
  // A parent waiting for it notices in its next update rather than inside this call.
  e.parent = 0;
  Finish(e);
}

void RoutineSystem::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id())) {
    ++depth_;
    StopEntry(*e);
    --depth_;
    if (depth_ == 0 && dirty_) Compact();
  }
}

void RoutineSystem::StopAll(Behaviour& owner) {
  ++depth_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.done && e.owner == &owner) StopEntry(e);
  }
  --depth_;
  if (depth_ == 0 && dirty_) Compact();
}

// False as soon as a stop is requested, even while the coroutine is still executing.
bool RoutineSystem::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id());
  return e && !e->done && !e->stopRequested;
}

size_t RoutineSystem::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

size_t RoutineSystem::runningCount(const Behaviour& owner) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const auto& e) { return !e->done && e->owner == &owner; }));
}

// The strict NextFrame test means a wait begun in frame 10 is not met by an update in frame 10.
// EndOfFrame stays false because OnEndOfFrame tests it itself.
bool RoutineSystem::Ready(const Entry& e) const {
  const auto& p = e.handle.promise();
  switch (p.wait) {
    case RoutineWait::NextFrame:
      return Time::frameCount() > p.frame;
    case RoutineWait::Seconds:
      return Time::timeAsDouble() + kTimeSlack >= p.due;
    case RoutineWait::RealSeconds:
      return static_cast<double>(Time::unscaledTime()) + kTimeSlack >= p.due;
    case RoutineWait::Until:
      return p.predicate();
    case RoutineWait::While:
      return !p.predicate();
    case RoutineWait::Routine:
      return !IsRunning(RoutineHandle(p.awaited));
    case RoutineWait::None:
    case RoutineWait::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineSystem::OnUpdate() {
  ++depth_;
  // Fixed up front: a routine started during this pass has already run to its first wait and is
  // first checked in a later pass.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.done || e.running || !e.handle) continue;
    if (Ready(e)) Resume(e);
  }
  --depth_;
  if (depth_ == 0 && dirty_) Compact();
}

void RoutineSystem::OnEndOfFrame() {
  inEndOfFrame_ = true;
  ++depth_;
  const size_t n = entries_.size();
  const int64_t frame = Time::frameCount();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.done || e.running || !e.handle) continue;
    const auto& p = e.handle.promise();
    if (p.wait == RoutineWait::EndOfFrame && p.frame <= frame) Resume(e);
  }
  --depth_;
  inEndOfFrame_ = false;
  if (depth_ == 0 && dirty_) Compact();
}

void RoutineSystem::OnComponentDisabled(Component& c) {
  if (auto* b = ComponentCast<Behaviour>(&c)) StopAll(*b);
}

void RoutineSystem::OnComponentDestroyed(Component& c) {
  if (auto* b = ComponentCast<Behaviour>(&c)) StopAll(*b);
}

// Moves live entries forward in order, then drops the tail: [A, done, B] becomes [A, B, done] and
// is cut to 2. Call it only at depth zero, since it frees entries and shifts indices.
void RoutineSystem::Compact() {
  dirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < entries_.size(); ++r) {
    if (entries_[r]->done) continue;
    if (w != r) std::swap(entries_[w], entries_[r]);
    ++w;
  }
  entries_.resize(w);
}

}  // namespace Engine
