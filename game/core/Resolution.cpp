/*
 * Caches the screen size in shared statics: a getter calls Record only while its own value is zero
 * or less, so a later size shows only after Record runs again.
 */
#include "game/core/Resolution.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"

namespace Frostline::Utility {

int Resolution::DefaultWidth() {
  if (width_ <= 0) Record();
  return width_;
}

int Resolution::DefaultHeight() {
  if (height_ <= 0) Record();
  return height_;
}

void Resolution::Record() {
  width_ = Engine::Screen::width();
  height_ = Engine::Screen::height();
}

void Resolution::Awake() {
  Record();
  Engine::Application::SetTargetFrameRate(FrateRate);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::Resolution)
