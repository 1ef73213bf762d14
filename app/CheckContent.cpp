#include "app/CheckContent.h"

#include <cstdio>

#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"

namespace Frostline {

int RunCheckContent(const std::string& contentDir) {
  // Game code woken during the check may log; only the content errors are the report.
  const bool wasEnabled = Engine::Log::enabled();
  Engine::Log::SetEnabled(false);
  Engine::ContentCheckReport report = Engine::CheckContent(contentDir);
  Engine::Log::SetEnabled(wasEnabled);
  for (const auto& e : report.errors.list()) std::printf("%s\n", e.ToString().c_str());
  std::printf("checked %zu files: %zu error%s\n", report.checkedFiles.size(), report.errors.count(),
              report.errors.count() == 1 ? "" : "s");
  return report.errors.empty() ? 0 : 1;
}

}  // namespace Frostline
