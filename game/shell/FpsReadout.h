#pragma once
// The frame-rate read-out in the bottom left corner, switched on and off with its key (F3 unless the
// settings rebind it). Counted in real time over half-second windows; the switch outlives scene
// loads, so a retry keeps it.

#include <string>

#include "engine/core/Behaviour.h"

namespace Frostline::App::Presenter {

class FpsReadout : public Engine::Behaviour {
 public:
  // Seconds of real time each reading covers.
  static constexpr double Interval = 0.5;

  static bool shown() { return shown_; }
  static void SetShown(bool on) { shown_ = on; }
  // The last reading, frames a second (0 before the first window has ended).
  float fps() const { return fps_; }
  const std::string& text() const { return text_; }

 protected:
  void Update() override;
  void OnGUI() override;

 private:
  static inline bool shown_ = false;
  double windowStart_ = -1.0;
  int frames_ = 0;
  float fps_ = 0.0f;
  std::string text_ = "FPS --";
};

}  // namespace Frostline::App::Presenter
