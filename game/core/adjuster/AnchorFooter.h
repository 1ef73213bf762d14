#pragma once
// Lifts a bottom element above the banner strip: its anchored height is OffsetY points, scaled by
// the density and the screen size, plus the safe area's footer on tall screens.

#include "engine/assets/TypeInfo.h"
#include "game/core/adjuster/ScreenAdjuster.h"

namespace Frostline::Utility::Adjuster {

class AnchorFooter : public ScreenAdjuster {
 public:
  float OffsetY = 250.0f;
  FL_FIELDS(OffsetY)

  // The anchored y for the current screen (a 640 x 960 screen keeps the placed one instead).
  float TargetY() const;

 protected:
  void Start() override;
  void Apply() override;

 private:
  float placedY_ = 0.0f;
  bool captured_ = false;
};

}  // namespace Frostline::Utility::Adjuster
