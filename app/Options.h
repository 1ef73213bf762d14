#pragma once
// Everything the command line can set.

#include <cstdint>
#include <optional>
#include <string>

namespace Frostline {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // run this many frames, then exit 0
  std::string dataDir;
  std::string contentDir;
  std::optional<uint32_t> seed;
  bool log = false;
  bool checkContent = false;  // check all content and exit
};

}  // namespace Frostline
