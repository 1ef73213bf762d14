/*
 * Plain pacing values with defaults; the list of review stages starts empty, so it names no stage
 * until content fills it.
 */
#pragma once
// Ads and review pacing.

#include <vector>

#include "game/core/data/DataBase.h"

namespace Frostline::Data {

class DataSystem : public DataBase {
 public:
  int AdInterstitialStartStageNo = 3;
  int AdInterstitialInterval = 2;
  float AdInterstitialIntervalSec = 30.0f;
  int RandomGetAdsMax = 2;
  // Counted in minutes, unlike the interstitial interval in seconds: 20 here means 1200 seconds.
  float RandomGetAdsIntervalMinutes = 20.0f;
  std::vector<int> ReviewStageNo;
  FL_FIELDS_BASE(DataBase, AdInterstitialStartStageNo, AdInterstitialInterval, AdInterstitialIntervalSec,
                 RandomGetAdsMax, RandomGetAdsIntervalMinutes, ReviewStageNo)
};

}  // namespace Frostline::Data
