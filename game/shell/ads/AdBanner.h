#pragma once
// The banner advertisement as game code calls it: the calls go to the banner backend that registered
// itself last; with none they do nothing.

#include "game/shell/ads/AdSlot.h"

namespace Frostline::Ad {

class AdBanner : public AdSlot<AdBanner> {
 public:
  static bool Blocked() { return false; }
};

}  // namespace Frostline::Ad
