/*
 * Sets the anchored height of a bottom element from the screen's shape and density. Apply chooses
 * between the computed height and the one first found on the element.
 */
#include "game/core/adjuster/AnchorFooter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Resolution.h"
#include "game/core/ScreenUtility.h"

namespace Frostline::Utility::Adjuster {

void AnchorFooter::Start() { Adapt(); }

float AnchorFooter::TargetY() const {
  const float d = ScreenUtility::GetDensity();
  if (ScreenUtility::IsVerticallyLong()) {
    // At density 1 and a DefaultWidth of 1280, an OffsetY of 250 gives 250 * 640 / 1280 = 125,
    // before the footer margin is added.
    return d * OffsetY * (640.0f / static_cast<float>(Resolution::DefaultWidth())) +
           static_cast<float>(ScreenUtility::ScalingWidth(static_cast<int>(ScreenUtility::SafeAreaMarginFooter())));
  }
  return d * OffsetY * (1136.0f / static_cast<float>(Resolution::DefaultHeight()));
}

void AnchorFooter::Apply() {
  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rt) return;
  // Must run before the first write below, which replaces the placed height.
  if (!captured_) {
    placedY_ = rt->anchoredPosition.y;
    captured_ = true;
  }
  // The old 2:3 screen keeps the asset's placement (also after a resize into that shape).
  const float y = ScreenUtility::IsIphone4() ? placedY_ : TargetY();
  rt->SetAnchoredPosition({rt->anchoredPosition.x, y});
}

}  // namespace Frostline::Utility::Adjuster

FL_TYPE(Frostline::Utility::Adjuster::AnchorFooter)
