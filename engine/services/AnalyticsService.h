#pragma once
// What the game needs from the outside analytics and attribution services. A platform installs its
// own backends; until one does, the local event log's backends below serve (nothing goes to the
// network on the desktop).

#include <string>
#include <string_view>

namespace Engine::Services {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view ProgressionStatusName(ProgressionStatus status);

// The game-analytics service: initialise, progression events (a status and up to three name parts,
// coarsest first) and design events (a name and a value).
class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                                std::string_view part3) = 0;
  virtual void DesignEvent(std::string_view name, double value) = 0;
};

// The attribution service: one connection per API key, told its app store; events by name.
class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void Connect(std::string_view apiKey, std::string_view storeType) = 0;
  virtual void SendEvent(std::string_view apiKey, std::string_view name) = 0;
};

// The installed backends (never null). Installing null restores the local ones. Not owned.
IGameAnalytics& GameAnalytics();
void SetGameAnalytics(IGameAnalytics* backend);
IAttribution& Attribution();
void SetAttribution(IAttribution* backend);

}  // namespace Engine::Services
