#pragma once
// `frostline save show|export|import|backups|restore`: the save file for players and support.
//   show [--data-dir DIR]          prints the save's JSON
//   export FILE [--data-dir DIR]   writes it to FILE
//   import FILE [--data-dir DIR]   checks FILE against the save records and writes a valid pair
//                                  from it; bad input is refused with the reasons, the save untouched
//   backups [--data-dir DIR]       lists the pairs the game moved aside before starting afresh
//   restore NAME [--data-dir DIR]  makes such a pair the save again (the current one is moved aside)

#include <iosfwd>
#include <string>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace Frostline {

class SaveCommand {
 public:
  // Registers the `save` subcommand and its three jobs on `app`.
  explicit SaveCommand(CLI::App& app);
  bool chosen() const;
  // Runs the chosen job. Exit codes: 0 done, 1 failed (the reason on stderr).
  int Run(const Options& options, const char* argv0);

  // The jobs on an explicit data directory (the content path must be set for the cipher texts).
  static int Show(const std::string& dataDir, std::ostream& out, std::ostream& err);
  static int Export(const std::string& dataDir, const std::string& file, std::ostream& out,
                    std::ostream& err);
  static int Import(const std::string& dataDir, const std::string& file, std::ostream& out,
                    std::ostream& err);
  static int Backups(const std::string& dataDir, std::ostream& out, std::ostream& err);
  static int Restore(const std::string& dataDir, const std::string& name, std::ostream& out,
                     std::ostream& err);

 private:
  CLI::App* save_ = nullptr;
  CLI::App* show_ = nullptr;
  CLI::App* export_ = nullptr;
  CLI::App* import_ = nullptr;
  CLI::App* backups_ = nullptr;
  CLI::App* restore_ = nullptr;
  std::string dataDir_;
  std::string file_;
};

}  // namespace Frostline
