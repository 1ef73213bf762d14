/*
 * Takes the popup's answer from AdRectangle, so both slots block together.
 */
#include "game/shell/ads/AdRectanglePopup.h"

#include "game/shell/ads/AdRectangle.h"

namespace Frostline::Ad {

bool AdRectanglePopup::Blocked() { return AdRectangle::Blocked(); }

}  // namespace Frostline::Ad
