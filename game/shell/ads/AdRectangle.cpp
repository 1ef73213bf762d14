/*
 * Answers the check AdSlot makes before forwarding a call to the backend.
 */
#include "game/shell/ads/AdRectangle.h"

#include "game/core/ScreenUtility.h"

namespace Frostline::Ad {

bool AdRectangle::Blocked() { return Utility::ScreenUtility::IsIphone4(); }

}  // namespace Frostline::Ad
