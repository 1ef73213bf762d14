#pragma once
// The video backend of a direct reward network, left empty (see DirectVideo).

#include <string>

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdVideo.h"

namespace Frostline::Ad::DirectReward {

class AdVideo : public AdVideoBase {
 public:
  static constexpr int Spot = 1;
  static inline const std::string MediaUserId;
  void ShowAd() override {}
};

}  // namespace Frostline::Ad::DirectReward
