#pragma once
// A sample screen built from the UI toolkit (panels, texts in Latin and Chinese with outlines,
// buttons, a slider, a scrolling row, a render texture of a 3D object), for screenshots that check
// the UI drawing by eye.

namespace Frostline {

class UIDemo {
 public:
  // Builds the screen in the current world's active scene.
  static void Build();
};

}  // namespace Frostline
