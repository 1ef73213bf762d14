#pragma once
// The second rectangle, for popups; as AdRectangle.

#include "game/shell/ads/AdSlot.h"

namespace Frostline::Ad {

class AdRectanglePopup : public AdSlot<AdRectanglePopup> {
 public:
  static bool Blocked();
};

}  // namespace Frostline::Ad
