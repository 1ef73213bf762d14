#pragma once
// Writes and recovers the file pair "game.bin" + "system.bin" so that a failure or a kill at any
// point of a save leaves either the previous pair or the new pair loadable.
//
// Commit writes the new pair beside the old one as "game.bin.tmp" and "system.bin.tmp" (each
// flushed to disk), then renames "game.bin.tmp" over "game.bin" and "system.bin.tmp" over
// "system.bin", and flushes the directory. Recover, run before every load and every save, finishes
// an interrupted commit:
//   - "system.bin.tmp" parses and matches "game.bin.tmp": both renames are pending; do them.
//   - "system.bin.tmp" parses and matches "game.bin": only the second rename is pending; do it.
//   - otherwise the temporary files are an unfinished write: remove them (the old pair stands).
// The two live files keep their names and formats; the temporary files are never read as a save.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/IFileOperations.h"
#include "game/core/SystemData.h"

namespace Frostline::Core {

class SavePairStore {
 public:
  static constexpr const char* GameFileName = "game.bin";
  static constexpr const char* SystemFileName = "system.bin";
  static constexpr const char* TempSuffix = ".tmp";

  SavePairStore(IFileOperations& files, std::string directory);

  const std::string& directory() const { return directory_; }
  std::string GamePath() const;
  std::string SystemPath() const;

  // Finishes or discards an interrupted commit (see above). readOnly: only report what the live
  // pair would be, touching nothing (the paths to read are returned).
  struct Pair {
    std::string gamePath;
    std::string systemPath;
  };
  Pair Recover(bool readOnly = false);

  std::optional<std::vector<uint8_t>> ReadGame(const Pair& pair);
  // Version and digest from a system file; empty optional when it is missing or cut short.
  std::optional<SystemData> ReadSystem(const std::string& path);

  // Writes the pair: `game` as the new "game.bin", `system` (its HashCode set here from the bytes
  // read back from disk) as the new "system.bin". False, with a log line and the reason in `error`,
  // at the first failed step; the previous pair then still loads, and no temporary file of an
  // unfinished write is left behind.
  bool Commit(std::span<const uint8_t> game, SystemData& system, const SystemData::Filler& filler,
              std::string* error = nullptr);

  // Moves the live pair (whichever of the two files exist) into the folder `name` under the
  // directory, so a reset never destroys the only copy. A name already holding a pair gets a
  // "-2", "-3", ... suffix. The folder's name, or an empty optional when a move failed.
  std::optional<std::string> MoveToBackup(const std::string& name);

  // Copies a "system.bin" from another directory when this one has none (no overwrite).
  bool AdoptSystemFile(const std::string& sourceDirectory);

 private:
  std::optional<std::string> DigestOf(const std::string& path);

  IFileOperations& files_;
  std::string directory_;
};

}  // namespace Frostline::Core
