#include "app/Program.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "app/CheckContent.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Frostline {

using namespace Engine;

int Program::Main(int argc, char** argv) {
  Options opt;
  CLI::App app{"Frostline: a casual skating game. Hold the right pose through the gates."};
  app.set_version_flag("--version", std::string("frostline ") + FROSTLINE_VERSION);
  app.add_flag("--headless", opt.headless, "Run without a window");
  app.add_option("--frames", opt.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", opt.dataDir, "Directory for save files (default: XDG data home)");
  app.add_option("--content", opt.contentDir, "Content directory (default: found next to the program)");
  app.add_option("--seed", opt.seed, "Seed for the shared random generator");
  app.add_flag("--log", opt.log, "Log to stderr even where the game switches its log off");
  app.add_flag("--check-content", opt.checkContent, "Load and instantiate all content, report every error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  return RunGame(opt, argc > 0 ? argv[0] : "frostline");
}

int Program::RunGame(const Options& opt, const char* argv0) {
  Log::SetForced(opt.log);
  if (!opt.dataDir.empty()) Application::SetDataDir(opt.dataDir);
  std::string content = opt.contentDir.empty() ? Application::DiscoverContentPath(argv0) : opt.contentDir;
  if (content.empty() || !std::filesystem::is_directory(content)) {
    std::fprintf(stderr, "frostline: no content directory found%s%s; pass --content DIR\n",
                 opt.contentDir.empty() ? "" : " at ", opt.contentDir.c_str());
    return 1;
  }
  Application::SetContentPath(content);
  if (opt.checkContent) return RunCheckContent(content);
  if (!ProjectSettings::Load(content + "/ProjectSettings.json")) return 1;
  if (opt.seed) Random::InitState(*opt.seed);
  Application::SetHeadless(opt.headless);
  Application::ResetQuit();

  World world;
  AssetSystem::Install(world);
  // Headless runs advance a fixed 1/60 s per frame, so runs are repeatable and as fast as the CPU.
  ManualClock fixedClock(1.0 / 60.0);
  RealClock realClock;
  Clock& clock = opt.headless ? static_cast<Clock&>(fixedClock) : static_cast<Clock&>(realClock);

  int64_t frame = 0;
  while (!Application::isQuitRequested()) {
    if (opt.frames && frame >= *opt.frames) break;
    world.Frame(clock.Tick());
    ++frame;
  }
  return Application::isQuitRequested() ? Application::exitCode() : 0;
}

}  // namespace Frostline
