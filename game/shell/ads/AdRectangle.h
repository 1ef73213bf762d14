#pragma once
// The rectangle advertisement (a larger block) as game code calls it: the calls go to the rectangle
// backend that registered itself last; with none, or on a 640 x 960 screen, they do nothing.

#include "game/shell/ads/AdSlot.h"

namespace Frostline::Ad {

class AdRectangle : public AdSlot<AdRectangle> {
 public:
  // No rectangle fits a 640 x 960 screen.
  static bool Blocked();
};

}  // namespace Frostline::Ad
