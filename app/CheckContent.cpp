#include "app/CheckContent.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/ContentCheck.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Frostline {

int RunCheckContent(const std::string& contentDir) {
  // Game code woken during the check may log; only the content errors are the report.
  const bool wasEnabled = Engine::Log::enabled();
  Engine::Log::SetEnabled(false);
  // Scenes bring up the save manager, which reads and writes save files: keep them off the player's.
  std::string pattern = (std::filesystem::temp_directory_path() / "frostline-check-XXXXXX").string();
  const bool tempDir = mkdtemp(pattern.data()) != nullptr;
  const std::string previousDataDir = Engine::Application::persistentDataPath();
  if (tempDir) Engine::Application::SetDataDir(pattern);
  Engine::ContentCheckReport report = Engine::CheckContent(contentDir);
  if (tempDir) {
    Engine::Application::SetDataDir(previousDataDir);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
  }
  Engine::Log::SetEnabled(wasEnabled);
  for (const auto& e : report.errors.list()) std::printf("%s\n", e.ToString().c_str());
  std::printf("checked %zu files: %zu error%s\n", report.checkedFiles.size(), report.errors.count(),
              report.errors.count() == 1 ? "" : "s");
  return report.errors.empty() ? 0 : 1;
}

}  // namespace Frostline
