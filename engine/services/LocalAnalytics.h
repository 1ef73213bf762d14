#pragma once
// The local backends of the analytics and attribution services: every call becomes a line of the
// local event log (service "analytics" or "attribution").

#include "engine/services/AnalyticsService.h"

namespace Engine::Services {

class LocalGameAnalytics : public IGameAnalytics {
 public:
  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                        std::string_view part3) override;
  void DesignEvent(std::string_view name, double value) override;
};

class LocalAttribution : public IAttribution {
 public:
  // The API key is an account identifier: it is not written to the file.
  void Connect(std::string_view apiKey, std::string_view storeType) override;
  void SendEvent(std::string_view apiKey, std::string_view name) override;
};

}  // namespace Engine::Services
