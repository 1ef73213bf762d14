#pragma once
// Holds the identifiers of the outside services (configuration, from content).

#include <memory>
#include <string_view>

#include "game/core/data/DataAppSettings.h"
#include "game/foundation/Singleton.h"

namespace Frostline::App::Manager {

class ResourceManager : public Core::Singleton<ResourceManager> {
 public:
  static constexpr std::string_view SingletonName = "ResourceManager";

  std::shared_ptr<Data::DataAppSettings> _DataAppSettings;
  FL_FIELDS(_DataAppSettings)

  const Data::DataAppSettings* AppSettings() const { return _DataAppSettings.get(); }

 protected:
  void Awake() override { GuardDuplicate(); }
};

}  // namespace Frostline::App::Manager
