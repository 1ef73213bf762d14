#pragma once
// What a routine can wait for (`co_await X`). Each wait is checked in the routine system's update,
// after the streams and before the tweens, except the end-of-frame wait.
// Waits whose condition already holds (WaitUntil, WaitWhile, a finished operation) do not suspend.

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace Engine {

namespace RoutineDetail {
struct SimpleWait {
  RoutineWait kind;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct PredicateWait {
  std::function<bool()> predicate;
  bool whileTrue;  // wait while the predicate holds, rather than until it does
  bool await_ready() const { return predicate() != whileTrue; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = whileTrue ? RoutineWait::While : RoutineWait::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};
struct RoutineWaitAwaiter {
  RoutineHandle target;
  bool await_ready() const { return !target.IsRunning(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::Routine;
    h.promise().awaited = target.id();
  }
  void await_resume() const noexcept {}
};
}  // namespace RoutineDetail

// Resumes in the next frame's update phase.
inline RoutineDetail::SimpleWait NextFrame() { return {RoutineWait::NextFrame}; }
// Resumes once `seconds` of scaled game time have passed (time scale 0 holds it).
inline RoutineDetail::SimpleWait WaitForSeconds(double seconds) { return {RoutineWait::Seconds, seconds}; }
// Resumes once `seconds` of unscaled time have passed.
inline RoutineDetail::SimpleWait WaitForSecondsRealtime(double seconds) {
  return {RoutineWait::RealSeconds, seconds};
}
// Resumes at the end of this frame (after rendering, before the frame's destroys).
inline RoutineDetail::SimpleWait WaitForEndOfFrame() { return {RoutineWait::EndOfFrame}; }
// Resumes in the first update in which the predicate holds.
inline RoutineDetail::PredicateWait WaitUntil(std::function<bool()> predicate) {
  return {std::move(predicate), false};
}
// Resumes in the first update in which the predicate no longer holds.
inline RoutineDetail::PredicateWait WaitWhile(std::function<bool()> predicate) {
  return {std::move(predicate), true};
}
// Resumes once another started routine has finished or was stopped.
inline RoutineDetail::RoutineWaitAwaiter WaitRoutine(RoutineHandle routine) { return {routine}; }

// Anything with IsDone(): asset loads and other pending operations.
template <class Op>
concept PendingOperation = requires(const Op& op) {
  { op.IsDone() } -> std::convertible_to<bool>;
};
// Resumes once the operation is done; the caller keeps it alive (a local of the routine does).
template <PendingOperation Op>
RoutineDetail::PredicateWait WaitFor(const Op& op) {
  return {[&op] { return static_cast<bool>(op.IsDone()); }, false};
}
// As above, holding the operation until then.
template <PendingOperation Op>
RoutineDetail::PredicateWait WaitFor(std::shared_ptr<Op> op) {
  return {[op = std::move(op)] { return static_cast<bool>(op->IsDone()); }, false};
}

}  // namespace Engine
