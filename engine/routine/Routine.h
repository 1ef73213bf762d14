#pragma once
// A routine: a C++20 coroutine driven by the frame loop and owned by a behaviour.
//
//   Routine Blink(Renderer* r) {            // a member function works the same way
//     for (int i = 0; i < 3; ++i) {
//       r->SetEnabled(false);
//       co_await WaitForSeconds(0.1);      // scaled game time
//       r->SetEnabled(true);
//       co_await NextFrame();
//     }
//   }
//   RoutineHandle h = StartRoutine(*this, Blink(renderer));
//
// Lambdas must not be coroutines that capture: the lambda object dies before the routine resumes.
// Pass what it needs as parameters instead. See engine/routine/Wait.h for what can be awaited.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class RoutineSystem;

enum class RoutineWait : int32_t { None, NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame, Routine };

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Created suspended: StartRoutine runs it up to its first wait.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    // What the routine waits for; set by the awaiters, read by the routine system.
    RoutineWait wait = RoutineWait::None;
    int64_t frame = 0;
    double due = 0.0;
    std::function<bool()> predicate;
    uint64_t awaited = 0;
    RoutineSystem* system = nullptr;
    uint64_t id = 0;
    std::exception_ptr exception;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that was never started is simply dropped.
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, nullptr); }

  // `co_await Child(...)` inside a routine runs the child on the same behaviour and waits for it.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Names a started routine; stale once it has finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  // True while the routine exists and has not finished (in the current world).
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

}  // namespace Engine
