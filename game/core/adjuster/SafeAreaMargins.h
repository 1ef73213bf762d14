#pragma once
// The safe area's margins in reference pixels, as the header and safe-area setters use them.

#include "game/core/ScreenUtility.h"

namespace Frostline::Utility::Adjuster {

struct SafeAreaMargins {
  static int Header() { return ScreenUtility::ScalingWidth2(static_cast<int>(ScreenUtility::SafeAreaMarginHeader())); }
  static int Footer() { return ScreenUtility::ScalingWidth2(static_cast<int>(ScreenUtility::SafeAreaMarginFooter())); }
};

}  // namespace Frostline::Utility::Adjuster
