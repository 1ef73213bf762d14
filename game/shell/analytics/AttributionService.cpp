#include "game/shell/analytics/AttributionService.h"

#include <map>
#include <memory>

namespace Frostline::Utility {

AttributionService& AttributionService::GetInstance(const std::string& apiKey) {
  static std::map<std::string, std::unique_ptr<AttributionService>> instances;
  auto& slot = instances[apiKey];
  if (!slot) slot.reset(new AttributionService(apiKey));
  return *slot;
}

}  // namespace Frostline::Utility
