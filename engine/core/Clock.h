#pragma once
// Frame clocks: the host reads real time; tests and the headless bot use a fixed step.

#include <chrono>

namespace Engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous call (the first call returns 0).
  virtual double Tick() = 0;
};

class RealClock final : public Clock {
 public:
  double Tick() override {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
      started_ = true;
      last_ = now;
      return 0.0;
    }
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
  void SetStep(double step) { step_ = step; }
  double Tick() override { return step_; }

 private:
  double step_;
};

}  // namespace Engine
