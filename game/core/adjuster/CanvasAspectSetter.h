#pragma once
// On a tall screen the canvas matches the screen's width, so the layout runs the full height and
// the header and footer reach the screen's edges. Other screens keep the canvas's own setting
// (the game's canvases letterbox there, keeping the whole layout in view in a wide window).

#include "engine/ui/CanvasScaler.h"
#include "game/core/adjuster/ScreenAdjuster.h"

namespace Frostline::Utility::Adjuster {

class CanvasAspectSetter : public ScreenAdjuster {
 protected:
  void Awake() override;
  void Apply() override;

 private:
  Engine::CanvasScaler::ScreenMatchMode placedMode_{};
  float placedMatch_ = 0.0f;
  bool captured_ = false;
};

}  // namespace Frostline::Utility::Adjuster
