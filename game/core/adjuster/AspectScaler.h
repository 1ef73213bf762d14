#pragma once
// Scales an element with the screen's shape: up by how much taller than the reference a tall
// screen is, else by how much wider it is (unless only tall screens are to scale it).

#include "engine/assets/TypeInfo.h"
#include "game/core/adjuster/ScreenAdjuster.h"

namespace Frostline::Utility::Adjuster {

class AspectScaler : public ScreenAdjuster {
 public:
  bool _IsVerticallyLongOnly = false;
  FL_FIELDS(_IsVerticallyLongOnly)

  // The uniform scale for the current screen.
  float TargetScale() const;

 protected:
  void Start() override;
  void Apply() override;
};

}  // namespace Frostline::Utility::Adjuster
