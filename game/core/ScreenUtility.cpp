#include "game/core/ScreenUtility.h"

#include "engine/core/Application.h"

namespace Frostline::Utility {

float ScreenUtility::GetDensity() {
  const float dpi = Engine::Screen::dpi();
  return dpi > 0.0f ? dpi / 160.0f : 1.0f;
}

bool ScreenUtility::IsIphone4() { return Engine::Screen::width() == 640 && Engine::Screen::height() == 960; }

}  // namespace Frostline::Utility
