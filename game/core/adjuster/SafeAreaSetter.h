#pragma once
// Keeps an element out of a tall screen's notch and home bar: either the element shrinks to the
// safe area (_IsScaling), or an element in the upper half moves down by the top margin and one in
// the lower half up by the bottom margin.

#include "engine/assets/TypeInfo.h"
#include "engine/math/Math.h"
#include "game/core/adjuster/ScreenAdjuster.h"

namespace Frostline::Utility::Adjuster {

class SafeAreaSetter : public ScreenAdjuster {
 public:
  bool _IsScaling = false;
  FL_FIELDS(_IsScaling)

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
