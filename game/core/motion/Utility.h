#pragma once
// Small shared helpers: files in the app's data directory and the shared random generator.

#include <string>

namespace Frostline::Utility {

struct Utility {
  // The persistent data directory + "/" + name.
  static std::string GetPath(const std::string& name);
  // An integer from 0 to end - 1 from the one shared generator (seeded at start-up).
  static int GetRandom(int end);
};

}  // namespace Frostline::Utility
