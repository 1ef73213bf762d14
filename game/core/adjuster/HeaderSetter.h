#pragma once
// A header bar on a tall screen grows by the safe area's top margin, downward, so it still
// covers the controls moved below the notch.

#include "engine/math/Math.h"
#include "game/core/adjuster/ScreenAdjuster.h"

namespace Frostline::Utility::Adjuster {

class HeaderSetter : public ScreenAdjuster {
 public:
  // The margins in reference pixels.
  int SafeAreaMarginHeader() const;
  int SafeAreaMarginFooter() const;

 protected:
  void Awake() override;
  void Apply() override;

 private:
  Engine::Vector2 appliedSize_{0.0f}, appliedPos_{0.0f};
};

}  // namespace Frostline::Utility::Adjuster
