// An installed program finds the content under the data prefix relative to itself, wherever the
// prefix lies, before any content of a source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "support/TempDirectory.h"

namespace {

TEST(InstalledContent, FoundUnderTheDataPrefixBesideTheProgram) {
  FrostlineTest::TempDirectory prefix;
  std::filesystem::create_directories(prefix / "games");
  std::filesystem::create_directories(prefix / "share/games/frostline/content");
  std::ofstream(prefix / "games/frostline") << "";
  std::ofstream(prefix / "share/games/frostline/content/ProjectSettings.json") << "{}";
  const std::string found = Engine::Application::DiscoverContentPath(prefix / "games/frostline");
  EXPECT_EQ(std::filesystem::path(found), std::filesystem::path(prefix / "share/games/frostline/content"));
}

}  // namespace
