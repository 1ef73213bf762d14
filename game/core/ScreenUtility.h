#pragma once
// Facts about the screen the layout needs, in device pixels.

namespace Frostline::Utility {

class ScreenUtility {
 public:
  // The screen's density: 1 at 160 dpi (a phone's "point"); 1 when the display reports none.
  static float GetDensity();
  // The screen is exactly 640 x 960 pixels (the old 2:3 phone, where rectangle ads do not fit).
  static bool IsIphone4();
};

}  // namespace Frostline::Utility
