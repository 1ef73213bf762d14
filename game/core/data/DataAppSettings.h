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

  std::string AppleId;
  MediationParam Mediation;
  AttributionParam Attribution;
  // The system version the desktop reports in place of a phone's (the review flow needs 21).
  float DesktopSystemVersion = 30.0f;
  EventLogParam EventLog;
  FL_FIELDS_BASE(DataBase, AppleId, Mediation, Attribution, DesktopSystemVersion, EventLog)
};

}  // namespace Frostline::Data
