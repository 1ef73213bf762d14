#include "app/Program.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/Benchmark.h"
#include "app/CheckContent.h"
#include "app/ContentReport.h"
#include "app/DemoScenes.h"
#include "app/OptionChecks.h"
#include "app/ProgressLog.h"
#include "app/RenderDemo.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/SaveCommand.h"
#include "app/Settings.h"
#include "app/UIDemo.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/UserDirs.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "game/core/SaveManager.h"
#include "game/core/ScreenUtility.h"
#include "game/core/data/DataStage.h"
#include "game/foundation/Instance.h"
#include "game/shell/ads/mediation/AdMediation.h"
#include "game/shell/develop/DevelopSystem.h"

namespace Frostline {

using namespace Engine;

namespace {

// Start-up, for the benchmark's time to the first frame.
const auto g_started = std::chrono::steady_clock::now();

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The stage the benchmark plays: the last ordinary stage, the densest of them.
int DensestStage() {
  auto stages = Engine::Assets::Load<Data::DataStage>("DataStage", nullptr);
  return stages && !stages->Order.empty() ? stages->Order.back().StageNo : 1;
}

// A screenshot's file in the game's pictures folder, named by the moment it was taken.
std::string NewScreenshotPath() {
  const std::string dir = UserDirs::GamePicturesDir();
  if (dir.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "frostline-%Y%m%d-%H%M%S", &local);
  std::string path = dir + "/" + name + ".png";
  // Two in one second keep both.
  for (int i = 2; std::filesystem::exists(path, ec); ++i) path = dir + "/" + name + "-" + std::to_string(i) + ".png";
  return path;
}

// The window's own keys, after the frame has read its input: fullscreen and the screenshot.
// A frame already shown before its scene loads has left the back buffer: the picture is then
// taken of the next one (`shotWanted` carries it over).
void HandleWindowKeys(World& world, Host& host, RenderSystem* renderer, bool& shotWanted) {
  const InputState& in = world.input();
  if (KeyBindings::Down(in, KeyAction::Fullscreen) || (in.keyDown(KeyCode::Return) && KeyBindings::AltHeld(in))) {
    host.SetFullscreen(!host.fullscreen());
  }
  shotWanted = shotWanted || KeyBindings::Down(in, KeyAction::Screenshot);
  if (shotWanted && !host.shownEarly()) {
    shotWanted = false;
    const std::string path = NewScreenshotPath();
    if (!path.empty() && renderer && renderer->SaveScreenshot(path)) {
      std::fprintf(stderr, "frostline: screenshot saved to %s\n", path.c_str());
    } else {
      std::fprintf(stderr, "frostline: cannot save a screenshot%s%s\n", path.empty() ? "" : " to ", path.c_str());
    }
  }
}

}  // namespace

int Program::Main(int argc, char** argv) {
  Options opt;
  CLI::App app{"Frostline: a casual skating game. Hold the right pose through the gates."};
  app.set_version_flag("--version", std::string("frostline ") + FROSTLINE_VERSION);
  app.add_flag("--headless", opt.headless, "Run without a window");
  namespace Check = OptionChecks;
  app.add_option("--frames", opt.frames, "Run this many frames, then exit")->check(Check::Count(0, Check::kMaxFrames));
  app.add_option("--data-dir", opt.dataDir, "Directory for save files (default: XDG data home)")
      ->check(Check::DataDirectory());
  app.add_option("--content", opt.contentDir, "Content directory (default: found next to the program)");
  app.add_option("--seed", opt.seed, "Seed for the shared random generator")->check(Check::Count(0, 4294967295));
  app.add_flag("--log", opt.log, "Log to stderr even where the game switches its log off");
  app.add_flag("--no-ads", opt.noAds, "Show no banner and no interstitials (rewarded videos stay)");
  SaveCommand saveCommand(app);
  std::string windowSize;
  app.add_option("--window", windowSize, "Window size in pixels, WIDTHxHEIGHT (default: fit the desktop)")
      ->check(Check::WindowSize());
  app.add_flag("--fullscreen", opt.fullscreen, "Fill the desktop");
  std::string safeArea;
  app.add_option("--safe-area", safeArea,
                 "Try a phone's notch and home bar: the safe area's top and bottom margins in pixels, TOP,BOTTOM "
                 "(the layout keeps out of them on tall windows)")
      ->check(Check::SafeArea());
  bool noVsync = false;
  app.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
  bool reflectionsFlag = false;
  app.add_flag("--reflections", reflectionsFlag,
               "Let the ice reflect the skater and the scenery (the scene is drawn a second time each frame)");
  app.add_option("--language", opt.language, "Language of the texts: auto, en or zh-Hans")
      ->check(CLI::IsMember({"auto", "en", "zh-Hans"}));
  app.add_option("--config", opt.configFile,
                 "Settings file (default: $XDG_CONFIG_HOME/frostline/settings.conf; headless runs read one only "
                 "when given)")
      ->check(Check::ReadableFile());  // a named file is never made: a typo must not pass for a fresh file
  app.add_option("--screenshot", opt.screenshot, "Write a PNG of a frame to this file");
  app.add_option("--screenshot-frame", opt.screenshotFrame,
                 "Frame to capture, from 1 (default: the last of --frames, else 1)")
      ->check(Check::Count(1, Check::kMaxFrames));
  app.add_option("--screenshot-every", opt.screenshotEvery,
                 "Also capture every K frames after that (numbered files)")
      ->check(Check::Count(1, Check::kMaxFrames));
  app.add_flag("--render-demo", opt.renderDemo, "Show a scene that exercises the renderer");
  app.add_flag("--ui-demo", opt.uiDemo, "Show a sample screen that exercises the UI");
  app.add_flag("--develop", opt.develop,
               "Keep the developer menu: a frame-rate tab at the top right opens the list of settings");
  app.add_option("--scene", opt.scene, "Start a demonstration scene instead of the game (--scene list names them)")
      ->check(Check::SceneName());
  app.add_flag("--check-content", opt.checkContent, "Load and instantiate all content, report every error");
  app.add_option("--autoplay", opt.autoplay, "Let the bot play: idle, random or perfect")
      ->check(CLI::IsMember({"idle", "random", "perfect"}))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--stages", opt.stages, "Stop after N stage runs have ended (clear or game over)")
      ->check(Check::Count(1, 1'000'000))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--benchmark", opt.benchmark,
               "Play the densest stage once with the perfect bot (in a window, or off-screen with --headless) "
               "and print frame times, fps, time to the first frame, peak memory and allocations per frame");
  app.add_option("--max-run-frames", opt.maxRunFrames,
                 "With --autoplay or --stages: fail when one stage run lasts longer (default 36000)")
      ->check(Check::Count(1, Check::kMaxFrames));
  app.add_option("--replay", opt.replay,
                 "Play a recorded run (the data directory's replays/last.replay, ...) from its own save, "
                 "never touching yours; Esc stops it")
      ->check(Check::ReadableFile());
  app.add_option("--replay-speed", opt.replaySpeed,
                 "With --replay: 0.1 to 16 times real time (default: real time in a window, as fast as it "
                 "goes headless)")
      ->check(Check::ReplaySpeed());
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ArgumentMismatch& e) {
    // The parser's own words for an option given without its value ("1 required INT:INT in 0 to 9
    // missing") say little to a player: name what is missing and what it may be.
    const std::string what = e.what();
    const size_t colon = what.find(": "), required = what.find(" required "), missing = what.rfind(" missing");
    if (colon == std::string::npos || required == std::string::npos || missing == std::string::npos ||
        missing < required) {
      app.exit(e);
      return 2;
    }
    std::string kind = what.substr(required + 10, missing - required - 10);
    const size_t type = kind.find(':');
    if (type != std::string::npos && type + 1 < kind.size()) kind.erase(0, type + 1);
    std::fprintf(stderr, "%s: the value is missing (%s)\nRun with --help for more information.\n",
                 what.substr(0, colon).c_str(), kind.c_str());
    return 2;
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  if (saveCommand.chosen()) return saveCommand.Run(opt, argc > 0 ? argv[0] : "frostline");
  if (!windowSize.empty()) Check::ParseWindowSize(windowSize, opt.windowWidth, opt.windowHeight);
  if (!safeArea.empty()) Check::ParseSafeArea(safeArea, opt.safeAreaTop, opt.safeAreaBottom);
  opt.vsync = !noVsync;
  // A headless run is a tool's run (the bot, screenshots, tests): it must not depend on the player's
  // file, so it reads one only when told which.
  if ((!opt.headless || !opt.configFile.empty()) && !opt.checkContent && !opt.benchmark) {
    const std::string path = opt.configFile.empty() ? SettingsFile::DefaultPath() : opt.configFile;
    if (!path.empty()) {
      const SettingsFile::Loaded loaded = SettingsFile::Load(path);
      if (!loaded.error.empty()) std::fprintf(stderr, "frostline: %s; using the default settings\n", loaded.error.c_str());
      if (loaded.created) std::fprintf(stderr, "frostline: wrote the default settings to %s\n", path.c_str());
      for (const SettingsProblem& p : loaded.problems) {
        std::fprintf(stderr, "frostline: %s:%d: %s\n", path.c_str(), p.line, p.message.c_str());
      }
      const Settings& s = loaded.settings;
      if (windowSize.empty()) {
        opt.windowWidth = s.windowWidth;
        opt.windowHeight = s.windowHeight;
      }
      if (!app.count("--fullscreen")) opt.fullscreen = s.fullscreen;
      if (!noVsync) opt.vsync = s.vsync;
      opt.frameCap = s.frameCap;
      opt.reflections = s.reflections;
      if (opt.language.empty()) opt.language = s.language;
      opt.music = s.music;
      opt.sound = s.sound;
      SettingsFile::ApplyBindings(s);
    }
  }
  if (reflectionsFlag) opt.reflections = true;
  if (const std::string wrong = Check::CheckCombination(opt); !wrong.empty()) {
    std::fprintf(stderr, "frostline: %s\n", wrong.c_str());
    return 2;
  }
  return RunGame(opt, argc > 0 ? argv[0] : "frostline");
}

std::string Program::ScreenshotPath(const Options& opt, int64_t frame) {
  if (opt.screenshotEvery <= 0) return opt.screenshot;
  const std::filesystem::path p(opt.screenshot);
  char number[32];
  std::snprintf(number, sizeof number, "-%05lld", static_cast<long long>(frame));
  return (p.parent_path() / (p.stem().string() + number + p.extension().string())).string();
}

int Program::RunGame(const Options& opt, const char* argv0) { return RunGame(opt, argv0, nullptr); }

int Program::FinishReplay(const Core::Replay& replay, const ReplayPlayer& player, const ProgressLog& progress,
                          bool stopped) {
  if (stopped) {
    std::fprintf(stderr, "frostline: replay stopped at frame %lld of %lld\n",
                 static_cast<long long>(player.framesPlayed()), static_cast<long long>(replay.frameCount));
    return 0;
  }
  if (player.framesPlayed() < replay.frameCount) {
    std::fprintf(stderr, "frostline: the replay ended early, at frame %lld of %lld\n",
                 static_cast<long long>(player.framesPlayed()), static_cast<long long>(replay.frameCount));
    return 0;
  }
  if (!replay.outcome.finished) {
    std::fprintf(stderr, "frostline: the recording stops before the run ended (%lld frames)\n",
                 static_cast<long long>(replay.frameCount));
    return 0;
  }
  const std::string played = progress.runs().empty() ? std::string() : ProgressLog::Format(progress.runs().back());
  if (played == replay.outcome.line) return 0;
  // The engine promises the same run from the same start and input; say so loudly when it did not.
  std::fprintf(stderr, "frostline: the replay did not play as recorded; the recorded run was:\n%s\n",
               replay.outcome.line.c_str());
  return 1;
}

int Program::RunGame(const Options& opt, const char* argv0, ProgressLog* progressLog) {
  // The benchmark is one run of the perfect bot without vsync, however it was asked for.
  if (opt.benchmark && (opt.autoplay != "perfect" || opt.stages != 1 || opt.vsync)) {
    Options benchmark = opt;
    benchmark.autoplay = "perfect";
    benchmark.stages = 1;
    benchmark.vsync = false;
    return RunGame(benchmark, argv0, progressLog);
  }
  Log::SetForced(opt.log);
  Ad::Mediation::AdMediation::PlayerAdsOff = opt.noAds;
  Develop::DevelopSystem::Enabled = opt.develop;
  if (!opt.dataDir.empty()) Application::SetDataDir(opt.dataDir);
  std::string content = opt.contentDir.empty() ? Application::DiscoverContentPath(argv0) : opt.contentDir;
  if (content.empty() || !std::filesystem::is_directory(content)) {
    std::fprintf(stderr, "frostline: no content directory found%s%s; pass --content DIR\n",
                 opt.contentDir.empty() ? "" : " at ", opt.contentDir.c_str());
    return 1;
  }
  Application::SetContentPath(content);
  Log::Info("content: " + content);
  if (opt.checkContent) return RunCheckContent(content);
  if (!opt.scene.empty()) {
    const auto demos = DemoScenes::List(content);
    if (opt.scene == "list") {
      DemoScenes::Print(demos, std::cout);
      return 0;
    }
    if (!DemoScenes::Contains(demos, opt.scene)) {
      std::fprintf(stderr, "frostline: no demonstration scene '%s' (frostline --scene list names them)\n",
                   opt.scene.c_str());
      return 2;
    }
  }
  if (!ProjectSettings::Load(content + "/ProjectSettings.json")) return 1;
  if (opt.language == "en") Application::SetSystemLanguage(SystemLanguage::English);
  if (opt.language == "zh-Hans") Application::SetSystemLanguage(SystemLanguage::ChineseSimplified);
  if (opt.seed) Random::InitState(*opt.seed);
  if (opt.safeAreaTop >= 0) {
    Utility::ScreenUtility::SetSafeAreaMargins(static_cast<float>(opt.safeAreaTop),
                                               static_cast<float>(opt.safeAreaBottom));
  } else {
    Utility::ScreenUtility::SetSafeAreaMargins(std::nullopt, std::nullopt);
  }
  Application::ResetQuit();

  // The benchmark plays in a directory of its own, so the player's save is left as it is.
  std::filesystem::path benchmarkDir;
  if (opt.benchmark) {
    benchmarkDir = std::filesystem::temp_directory_path() / ("frostline-benchmark-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(benchmarkDir, ec);
    std::filesystem::create_directories(benchmarkDir, ec);
    Application::SetDataDir(benchmarkDir.string());
  }
  struct RemoveDir {
    std::filesystem::path dir;
    ~RemoveDir() {
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
  } removeBenchmarkDir{benchmarkDir};
  // A replay plays from its own save in a directory of its own: the player's save is never read
  // or written.
  ReplayPlayer::Opened replay;
  std::filesystem::path replayDir;
  if (!opt.replay.empty()) {
    replay = ReplayPlayer::Open(opt.replay, content);
    if (!replay.error.empty()) {
      std::fprintf(stderr, "frostline: %s: %s\n", opt.replay.c_str(), replay.error.c_str());
      return 1;
    }
    replayDir = opt.replayWorkDirectory.empty()
                    ? std::filesystem::temp_directory_path() / ("frostline-replay-" + std::to_string(::getpid()))
                    : std::filesystem::path(opt.replayWorkDirectory);
    std::error_code ec;
    if (opt.replayWorkDirectory.empty()) std::filesystem::remove_all(replayDir, ec);
    std::string error;
    if (!ReplayPlayer::PrepareDataDirectory(replay.replay, replayDir.string(), error)) {
      std::fprintf(stderr, "frostline: cannot prepare the replay's data directory: %s\n", error.c_str());
      return 1;
    }
    Application::SetDataDir(replayDir.string());
    // The texts the run was played in: they size the buttons its taps were aimed at.
    Application::SetSystemLanguage(static_cast<SystemLanguage>(replay.replay.header.language));
  }
  RemoveDir removeReplayDir{opt.replayWorkDirectory.empty() ? replayDir : std::filesystem::path()};
  // A run the player does not play (a bot's, a replay's, a headless one, the benchmark) keeps its
  // pictures with its data, out of the player's pictures folder, and gets no clipboard or browser.
  const bool watchOnly = opt.headless || opt.benchmark || !opt.autoplay.empty() || !opt.replay.empty();
  if (watchOnly)
    UserDirs::SetPicturesDirOverride((std::filesystem::path(Application::persistentDataPath()) / "pictures").string());
  const Core::ReplayHeader* replayStart = opt.replay.empty() ? nullptr : &replay.replay.header;

  HostOptions hostOptions;
  hostOptions.headless = opt.headless;
  // The benchmark renders, off-screen when headless.
  hostOptions.render = !opt.headless || !opt.screenshot.empty() || opt.benchmark;
  hostOptions.width = opt.windowWidth || !replayStart ? opt.windowWidth : replayStart->screenWidth;
  hostOptions.height = opt.windowHeight || !replayStart ? opt.windowHeight : replayStart->screenHeight;
  hostOptions.fullscreen = opt.fullscreen;
  hostOptions.vsync = opt.vsync;
  hostOptions.playerServices = !watchOnly;
  // Linked shader programs are kept between runs, so a start skips compiling them.
  if (const std::string cache = UserDirs::CacheHome(); !cache.empty())
    GLRenderBackend::SetProgramCacheDir(cache + "/frostline/programs");
  Host host;
  // Screenshots by frame number read the frame after it is drawn, so it must still be there.
  host.SetShowBeforeSceneLoads(opt.screenshot.empty());
  if (!host.Open(hostOptions)) {
    std::fprintf(stderr, "frostline: %s%s\n", host.error().c_str(),
                 opt.headless ? "" : " (try --headless on a machine without a display)");
    return 1;
  }

  World world;
  host.Install(world);  // every engine system, before the first frame
  Engine::QualitySettings::SetReflections(opt.reflections);
  // The game sees the screen the run was recorded on, whatever the window.
  if (replayStart) Screen::SetSize(replayStart->screenWidth, replayStart->screenHeight);
  BenchmarkReport report;
  FrameStats frameStats;
  if (opt.benchmark) frameStats.Reserve(static_cast<size_t>(opt.maxRunFrames));
  // Content the checker rejects is refused before anything plays; what only shows once loaded
  // (a broken stage, a shader that does not compile) ends the run at the frame it shows.
  ContentStore& store = AssetSystem::Get().store();
  if (!opt.renderDemo && !opt.uiDemo) {
    const ContentErrors startErrors = CheckStartupContent(AssetSystem::Get());
    if (!startErrors.empty()) {
      for (const ContentError& e : startErrors.list()) std::fprintf(stderr, "frostline: %s\n", e.ToString().c_str());
      std::fprintf(stderr, "frostline: the content in %s is broken (see frostline --check-content)\n", content.c_str());
      return 1;
    }
  }
  size_t contentErrorsSeen = store.errors().count();
  if (opt.renderDemo) {
    RenderDemo::Build();
  } else if (opt.uiDemo) {
    UIDemo::Build();
  } else if (!opt.scene.empty()) {
    Scenes::Loader().LoadScene(opt.scene);
  } else {
    int firstStage = 0;
    if (opt.benchmark || opt.firstStage > 0) {
      firstStage = opt.firstStage > 0 ? opt.firstStage : DensestStage();
      auto* save = Instance::save();
      save->Game().PlayingMode = App::GameMode::Default;
      save->Game().PlayingStageNo = firstStage;
      // The level shown counts the levels played; a player reaching this stage has played them all.
      save->Game().StageDisplayNo = firstStage;
      save->Save();
    }
    // The settings file's sound switches go into the save, which stays what the game reads.
    // A replay keeps the switches it was recorded with.
    if ((opt.music || opt.sound) && !replayStart) {
      auto* save = Instance::save();
      auto& config = save->Config();
      if (config.IsBgm != opt.music.value_or(config.IsBgm) || config.IsSe != opt.sound.value_or(config.IsSe)) {
        config.IsBgm = opt.music.value_or(config.IsBgm);
        config.IsSe = opt.sound.value_or(config.IsSe);
        save->Save();
      }
    }
    Scenes::Loader().LoadScene(0);  // the start-up scene
    report.stage = firstStage;
  }
  // Headless runs (and the benchmark) advance a fixed 1/60 s per frame, so runs are repeatable and
  // as fast as the CPU.
  ManualClock fixedClock(1.0 / 60.0);
  RealClock realClock;
  Clock& clock = opt.headless || opt.benchmark ? static_cast<Clock&>(fixedClock) : static_cast<Clock&>(realClock);
  const bool realTime = &clock == &realClock;
  size_t nextDelta = 0;  // into opt.frameDeltas

  const int64_t shotFrame =
      opt.screenshotFrame > 0 ? opt.screenshotFrame : (opt.frames ? std::max<int64_t>(1, *opt.frames) : 1);
  // A single screenshot without --frames ends the run once it is written.
  const bool stopAfterShot = !opt.screenshot.empty() && !opt.frames && opt.screenshotEvery <= 0;
  auto* renderer = world.GetSystem<RenderSystem>();
  // The bot and the progress log; the log also serves a player who asked for --stages.
  std::unique_ptr<Autoplay> bot;
  if (const auto mode = Autoplay::Parse(opt.autoplay)) bot = std::make_unique<Autoplay>(*mode, world);
  std::unique_ptr<ProgressLog> ownLog;
  ProgressLog* progress = nullptr;
  if (bot || opt.stages || replayStart) {
    if (!progressLog) ownLog = std::make_unique<ProgressLog>(std::cout);
    progress = progressLog ? progressLog : ownLog.get();
  }
  // Every stage run is recorded; a replay's playback is not.
  std::unique_ptr<ReplayRecorder> recorder;
  std::unique_ptr<ReplayPlayer> player;
  if (replayStart) {
    player = std::make_unique<ReplayPlayer>(world, replay.replay);
    progress->SetFirstRunNumber(replayStart->runNumber);
  } else if (!opt.renderDemo && !opt.uiDemo) {
    recorder = std::make_unique<ReplayRecorder>(world, Application::persistentDataPath(), content);
  }
  // Playback speed: real time in a window unless told; headless as fast as it goes.
  const double replaySpeed = opt.replaySpeed > 0 ? opt.replaySpeed : (opt.headless ? 0.0 : 1.0);
  const auto replayStarted = std::chrono::steady_clock::now();
  double replaySeconds = 0.0;
  bool replayStopped = false;
  int exitCode = 0;
  int64_t frame = 0;
  bool shotWanted = false;
  while (!Application::isQuitRequested()) {
    if (opt.frames && frame >= *opt.frames) break;
    const auto frameStart = std::chrono::steady_clock::now();
    const uint64_t allocationsBefore = AllocationCounter::Count();
    if (!host.PumpEvents(world)) break;
    double delta = 1.0 / 60.0;
    if (player) {
      // Live input never reaches a replay; Esc stops it.
      bool escape = false;
      for (const InputEvent& e : world.input().pending()) {
        escape = escape || (e.kind == InputEvent::Kind::KeyDown && e.key == KeyCode::Escape);
      }
      world.input().DropPending();
      if (escape) {
        replayStopped = true;
        break;
      }
      Screen::SetSize(replayStart->screenWidth, replayStart->screenHeight);
      if (player->started() && !player->Feed(delta)) break;
    } else {
      if (bot) bot->BeforeFrame();
      delta = clock.Tick();
      // Whole microseconds: finer than any clock a frame is timed with, and a replay stores them in
      // three bytes instead of eight.
      if (realTime) delta = std::round(delta * 1e6) / 1e6;
      if (!opt.frameDeltas.empty() && !realTime) delta = opt.frameDeltas[nextDelta++ % opt.frameDeltas.size()];
      if (recorder) recorder->BeforeFrame(delta);
    }
    const bool timed = opt.benchmark && bot && bot->inPlay();
    world.Frame(delta);
    ++frame;
    if (recorder) recorder->AfterFrame();
    if (opt.afterFrame) opt.afterFrame(world);
    if (store.errors().count() > contentErrorsSeen) {
      const auto& list = store.errors().list();
      const std::vector<Engine::ContentError> fresh(list.begin() + static_cast<std::ptrdiff_t>(contentErrorsSeen),
                                                    list.end());
      for (const std::string& line : ContentReportLines(fresh, true)) {
        std::fprintf(stderr, "frostline: %s\n", line.c_str());
      }
      std::fprintf(stderr, "frostline: stopped at frame %lld on broken content (see frostline --check-content)\n",
                   static_cast<long long>(frame));
      exitCode = 1;
      break;
    }
    if (progress) {
      progress->AfterFrame(world);
      // The last run's line is out once its save has been tried.
      if (opt.stages && static_cast<int64_t>(progress->runs().size()) >= *opt.stages && !progress->pending() &&
          progress->framesSinceLastEnd() >= 2) {
        break;
      }
      // A run that does not end, or a next run that never starts.
      if (progress->currentRunFrames() > opt.maxRunFrames ||
          (!progress->running() && progress->framesSinceLastEnd() > opt.maxRunFrames)) {
        progress->WriteStuck();
        exitCode = 1;
        break;
      }
    }
    if (!opt.screenshot.empty() && (frame == shotFrame || (opt.screenshotEvery > 0 && frame > shotFrame &&
                                                           (frame - shotFrame) % opt.screenshotEvery == 0))) {
      if (const std::string path = ScreenshotPath(opt, frame); !renderer || !renderer->SaveScreenshot(path)) {
        std::fprintf(stderr, "frostline: cannot write the screenshot %s\n", path.c_str());
        exitCode = 1;
      }
      if (stopAfterShot) {
        host.Present();
        break;
      }
    }
    HandleWindowKeys(world, host, renderer, shotWanted);
    host.Present();
    if (player && player->started() && replaySpeed > 0) {
      replaySeconds += delta / replaySpeed;
      std::this_thread::sleep_until(replayStarted + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(replaySeconds)));
    } else if (opt.frameCap > 0 && !opt.vsync && !opt.headless) {
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / opt.frameCap));
    }
    // The first frame that shows something: frame 1 only clears (the start-up scene loads at its end).
    if (report.firstFrameSeconds == 0.0 && renderer && renderer->drawCalls() > 0)
      report.firstFrameSeconds = SecondsSince(g_started);
    if (timed) frameStats.Add(SecondsSince(frameStart), AllocationCounter::Count() - allocationsBefore);
  }
  if (recorder) recorder->Close();
  if (player) {
    exitCode = std::max(exitCode, FinishReplay(replay.replay, *player, *progress, replayStopped));
  } else if (progress) {
    progress->WriteSummary(bot ? bot->fallbacks() : 0);
  }
  // Nobody watches a headless run: a run that kept nothing must not look like a success.
  if (opt.headless && exitCode == 0) {
    if (const auto* save = world.FindObjectOfType<App::Manager::SaveManager>(true);
        save && save->saveAttempts() > 0 && save->savesCommitted() == 0) {
      std::fprintf(stderr, "frostline: none of this run's %d saves reached the disk: %s\n", save->saveAttempts(),
                   save->lastSaveError().c_str());
      exitCode = 1;
    }
  }
  if (opt.benchmark) {
    report.headless = opt.headless;
    report.width = Screen::width();
    report.height = Screen::height();
    report.frames = frameStats.Summarize();
    report.peakMemoryMB = PeakMemoryMB();
    std::fputs(FormatBenchmark(report).c_str(), stdout);
    if (report.frames.frames == 0) exitCode = 1;
  }
  if (exitCode) return exitCode;
  return Application::isQuitRequested() ? Application::exitCode() : 0;
}

}  // namespace Frostline
