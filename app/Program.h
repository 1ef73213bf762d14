#pragma once
// The frostline program: parses the command line and runs the chosen job.

#include "app/Options.h"

namespace Frostline {

class Program {
 public:
  // Exit codes: 0 success, 1 failure at run time, 2 usage error.
  static int Main(int argc, char** argv);
  // Runs the game loop with parsed options.
  static int RunGame(const Options& options, const char* argv0);
};

}  // namespace Frostline
