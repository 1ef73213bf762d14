/*
 * Keeps one service object per API key in a static map, and passes connects and events to the
 * engine's attribution backend under that key, recording each event name locally as well.
 */
#include "game/shell/analytics/AttributionService.h"

#include <map>
#include <memory>

#include "engine/services/AnalyticsService.h"

namespace Frostline::Utility {

AttributionService& AttributionService::GetInstance(const std::string& apiKey) {
  static std::map<std::string, std::unique_ptr<AttributionService>> instances;
  auto& slot = instances[apiKey];
  if (!slot) slot.reset(new AttributionService(apiKey));
  return *slot;
}

void AttributionService::Connect() {
  connected_ = true;
  // The store type is read here, so set it before connecting.
  Engine::Services::Attribution().Connect(apiKey_, store_ == AppStoreType::GooglePlay ? "GooglePlay" : "None");
}

void AttributionService::SendEvent(const std::string& name) {
  sent_.push_back(name);
  Engine::Services::Attribution().SendEvent(apiKey_, name);
}

}  // namespace Frostline::Utility
