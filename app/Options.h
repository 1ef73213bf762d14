#pragma once
// Everything the command line can set.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Frostline {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // run this many frames, then exit 0
  std::string dataDir;
  std::string contentDir;
  std::optional<uint32_t> seed;
  bool log = false;
  bool noAds = false;  // the house ads fill no banner and no interstitial

  // Window and rendering.
  int windowWidth = 0;  // 0: fit the desktop in portrait
  int windowHeight = 0;
  bool fullscreen = false;
  bool vsync = true;
  bool reflections = false;     // the ice's mirror (QualitySettings::reflections)
  // --safe-area TOP,BOTTOM: a tried-out notch and home bar in pixels; -1: the screen's own.
  int safeAreaTop = -1;
  int safeAreaBottom = -1;
  int frameCap = 0;             // frames a second at most without vsync (a window only); 0: no limit
  std::string language;         // "", "auto", "en" or "zh-Hans"
  std::string configFile;       // the settings file; empty: the default one (windowed runs only)
  std::optional<bool> music;    // from the settings file: written into the save's switches
  std::optional<bool> sound;
  std::string screenshot;       // PNG path; empty: none
  int64_t screenshotFrame = 0;  // frame (from 1) to capture; 0: the last of --frames, else 1
  int64_t screenshotEvery = 0;  // >0: also every K frames after that, numbered files
  bool renderDemo = false;      // a small scene that exercises the renderer
  bool uiDemo = false;          // a sample screen that exercises the UI drawing
  std::string scene;            // a demonstration scene to start instead of the game, or "list"
  bool checkContent = false;    // check all content and exit
  bool develop = false;         // keep the developer menu

  // Autoplay and the progress log.
  std::string autoplay;              // "", "idle", "random" or "perfect"
  std::optional<int64_t> stages;     // stop after this many stage runs have ended
  int64_t maxRunFrames = 60 * 600;   // a run longer than this is stuck: the program fails

  // Plays the densest stage once with the perfect bot and prints frame statistics.
  bool benchmark = false;

  // Replays.
  std::string replay;       // play this replay file
  double replaySpeed = 0;   // 0: real time in a window, as fast as it goes headless

  // For tests (no command-line option).
  std::vector<double> frameDeltas;               // headless: cycle these deltas instead of 1/60 s
  std::string replayWorkDirectory;               // play the replay in this directory and keep it
  std::function<void(Engine::World&)> afterFrame;  // called after every frame
  int firstStage = 0;  // >0: the first run plays this stage (the benchmark: instead of the densest)
};

}  // namespace Frostline
