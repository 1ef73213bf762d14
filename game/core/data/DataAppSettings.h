#pragma once
// Identifiers of the outside services: configuration, never constants of the program.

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

  std::string AppleId;
  MediationParam Mediation;
  AttributionParam Attribution;
  FL_FIELDS_BASE(DataBase, AppleId, Mediation, Attribution)
};

}  // namespace Frostline::Data
