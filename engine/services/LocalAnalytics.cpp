/*
 * Keeps one installed pointer per service and answers with that backend, or with a local one while
 * the pointer is null. The local backends turn each call into a line of the event log. The pointer
 * is read at every access, so a change takes effect on the next call, but a reference kept from
 * before still names the old backend.
 */
#include "engine/services/LocalAnalytics.h"

#include <string>

#include "engine/services/LocalEventLog.h"

namespace Engine::Services {
namespace {

LocalGameAnalytics& LocalAnalyticsBackend() {
  static LocalGameAnalytics backend;
  return backend;
}
LocalAttribution& LocalAttributionBackend() {
  static LocalAttribution backend;
  return backend;
}
// Returns the pointer by reference, so the getter and the setter share one slot. It is created on
// first use, whatever the order of static initialisation.
IGameAnalytics*& InstalledAnalytics() {
  static IGameAnalytics* backend = nullptr;
  return backend;
}
IAttribution*& InstalledAttribution() {
  static IAttribution* backend = nullptr;
  return backend;
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Start";
}

IGameAnalytics& GameAnalytics() {
  return InstalledAnalytics() ? *InstalledAnalytics() : LocalAnalyticsBackend();
}
void SetGameAnalytics(IGameAnalytics* backend) { InstalledAnalytics() = backend; }
IAttribution& Attribution() { return InstalledAttribution() ? *InstalledAttribution() : LocalAttributionBackend(); }
void SetAttribution(IAttribution* backend) { InstalledAttribution() = backend; }

void LocalGameAnalytics::Initialize() { LocalEventLog::Append("analytics", "initialize"); }

void LocalGameAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view part1,
                                          std::string_view part2, std::string_view part3) {
  LocalEventLog::Fields fields{{"status", std::string(ProgressionStatusName(status))}};
  // Trailing empty parts are left out, as a service with optional levels would record them.
  if (!part1.empty()) fields.emplace_back("part1", std::string(part1));
  // Each part is tested alone and keeps its own key: "world1", "", "boss" gives part1 and part3.
  if (!part2.empty()) fields.emplace_back("part2", std::string(part2));
  if (!part3.empty()) fields.emplace_back("part3", std::string(part3));
  LocalEventLog::Append("analytics", "progression", fields);
}

void LocalGameAnalytics::DesignEvent(std::string_view name, double value) {
  LocalEventLog::Append("analytics", "design", {{"event", std::string(name)}, {"value", value}});
}

void LocalAttribution::Connect(std::string_view /*apiKey*/, std::string_view storeType) {
  LocalEventLog::Append("attribution", "connect", {{"store", std::string(storeType)}});
}

void LocalAttribution::SendEvent(std::string_view /*apiKey*/, std::string_view name) {
  // Here the event's name becomes the line's name, whereas a design event carries its name as a
  // field.
  LocalEventLog::Append("attribution", name);
}

}  // namespace Engine::Services
