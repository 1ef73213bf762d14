#pragma once
// The reference screen and the screen's size as the layout last took it.

#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class Resolution : public Engine::Behaviour {
 public:
  // The portrait reference screen the layout is made for.
  static constexpr float ScreenW = 640.0f;
  static constexpr float ScreenH = 1136.0f;
  // The target frame rate (spelled so in the data it pairs with).
  static constexpr int FrateRate = 60;

  // The screen's size in pixels: taken when first asked, when the component is created and when
  // an adapter sees the window resized.
  static int DefaultWidth();
  static int DefaultHeight();
  // Takes the screen's size now.
  static void Record();

 protected:
  // Records the size and sets the frame rate. Full screen and vertical sync stay the player's
  // window settings on the desktop: switching a desktop window to full screen on every start
  // would override them.
  void Awake() override;

 private:
  static inline int width_ = 0, height_ = 0;
};

}  // namespace Frostline::Utility
