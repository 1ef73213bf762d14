#include "game/shell/device/Plugins.h"

#include <cctype>

#include "engine/core/Log.h"
#include "game/core/ResourceManager.h"
#include "game/foundation/Instance.h"

namespace {

// The id as it may appear in a log line: printable characters only, at most 64 of them.
std::string Printable(const std::string& id) {
  std::string out;
  for (char c : id) {
    if (out.size() >= 64) break;
    out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  }
  return out;
}

}  // namespace

float Plugins::GetSystemVersion() {
  if (override_) return *override_;
  if (auto* res = Frostline::Instance::res()) {
    if (const auto* settings = res->AppSettings()) return settings->DesktopSystemVersion;
  }
  return DefaultSystemVersion;
}

void Plugins::SetSystemVersion(std::optional<float> version) { override_ = version; }

void Plugins::ShowReviewPage(const std::string& appleId) {
  ++reviewPageRequests_;
  Engine::Log::Info("ShowReviewPage " + Printable(appleId) + ": no store on this platform");
}

int Plugins::ReviewPageRequests() { return reviewPageRequests_; }
