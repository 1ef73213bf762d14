/*
 * Remembers the screen size of the last adaptation and runs Apply again once either dimension
 * differs. Update stays idle until Adapt has run for the first time, which the derived class must
 * start.
 */
#include "game/core/adjuster/ScreenAdjuster.h"

#include "engine/core/Application.h"
#include "game/core/Resolution.h"

namespace Frostline::Utility::Adjuster {

void ScreenAdjuster::Adapt() {
  width_ = Engine::Screen::width();
  height_ = Engine::Screen::height();
  adapted_ = true;
  Apply();
}

bool ScreenAdjuster::ScreenChanged() const {
  return Engine::Screen::width() != width_ || Engine::Screen::height() != height_;
}

void ScreenAdjuster::Update() {
  if (!adapted_ || !ScreenChanged()) return;
  Resolution::Record();
  Adapt();
}

}  // namespace Frostline::Utility::Adjuster
