#pragma once
// The replays kept in the data directory's "replays" folder: "last.replay" (the latest run, also
// one the program stopped in) and "best-stage-N.replay" / "best-bonus-N.replay" (the best run of
// each stage: a clear before a game over, then gold, then most hearts, then most diamonds; a tie
// keeps the older). At most MaxFiles files: the oldest go first.

#include <string>
#include <vector>

#include "game/core/ReplayFile.h"

namespace Frostline {

class ReplayLibrary {
 public:
  static constexpr const char* Folder = "replays";
  static constexpr const char* LastName = "last.replay";
  static constexpr size_t MaxFiles = 32;

  explicit ReplayLibrary(std::string dataDirectory);
  const std::string& directory() const { return dir_; }

  // Writes the run as "last" and, when it beats the kept one, as its stage's best. The names
  // written, or none with `error` set.
  std::vector<std::string> Store(const Core::Replay& replay, std::string* error = nullptr);

  static std::string BestName(int mode, int stage);
  // Whether run a is better than run b.
  static bool Better(const Core::ReplayOutcome& a, const Core::ReplayOutcome& b);

 private:
  bool Write(const std::string& name, const std::vector<uint8_t>& bytes, std::string* error);
  void Prune();

  std::string dir_;
};

}  // namespace Frostline
