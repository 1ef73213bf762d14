#pragma once
// The frostline program: parses the command line and runs the chosen job.

#include <string>

#include "app/Options.h"

namespace Frostline {

class ProgressLog;
class ReplayPlayer;
namespace Core {
struct Replay;
}

class Program {
 public:
  // Exit codes: 0 success, 1 failure at run time, 2 usage error.
  static int Main(int argc, char** argv);
  // Runs the game loop with parsed options. With --autoplay or --stages the progress log goes
  // to `progress` (to stdout when null).
  static int RunGame(const Options& options, const char* argv0);
  static int RunGame(const Options& options, const char* argv0, ProgressLog* progress);
  // The end of a replay's playback: what the player is told, and the exit code (1 when the run
  // went differently from the recording).
  static int FinishReplay(const Core::Replay& replay, const ReplayPlayer& player, const ProgressLog& progress,
                          bool stopped);
  // The file of the screenshot taken at `frame` ("shot.png" -> "shot-00042.png" for a series).
  static std::string ScreenshotPath(const Options& options, int64_t frame);
};

}  // namespace Frostline
