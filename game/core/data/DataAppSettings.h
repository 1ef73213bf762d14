#pragma once
// Identifiers of the outside services: configuration, never constants of the program.

#include <cstdint>
#include <string>

#include "game/core/data/DataBase.h"

namespace Frostline::Data {

class DataAppSettings : public DataBase {
 public:
  struct MediationParam {
    std::string Id_Android;
    FL_FIELDS(Id_Android)
  };
  struct AttributionParam {
    std::string ApiKey;
    FL_FIELDS(ApiKey)
  };

  // The desktop's local event log, where the analytics and attribution events go.
  struct EventLogParam {
    bool Enabled = true;
    int32_t MaxKiB = 256;
    FL_FIELDS(Enabled, MaxKiB)
  };

  // The desktop's house-ad service: how it behaves like an outside one.
  struct HouseAdsParam {
    float InitDelaySec = 0.5f;
    float LoadDelaySec = 1.0f;
    float FillRate = 1.0f;
    int32_t Seed = 1;
    float InterstitialClosableSec = 3.0f;
    float VideoSec = 5.0f;
    FL_FIELDS(InitDelaySec, LoadDelaySec, FillRate, Seed, InterstitialClosableSec, VideoSec)
  };

  std::string AppleId;
  MediationParam Mediation;
  AttributionParam Attribution;
  // The system version the desktop reports in place of a phone's (the review flow needs 21).
  float DesktopSystemVersion = 30.0f;
  EventLogParam EventLog;
  HouseAdsParam HouseAds;
  // The app's id in the store whose review page the desktop opens in the browser (checked before
  // use: letters, digits and underscores in dot-separated parts).
  std::string StoreId;
  // The navigation bar's height in pixels the desktop reports in place of a phone's (none).
  int32_t DesktopNavBarHeight = 0;
  FL_FIELDS_BASE(DataBase, AppleId, Mediation, Attribution, DesktopSystemVersion, EventLog, HouseAds, StoreId,
                 DesktopNavBarHeight)
};

}  // namespace Frostline::Data
