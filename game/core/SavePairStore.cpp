#include "game/core/SavePairStore.h"

#include "engine/core/Log.h"
#include "game/core/GameFile.h"
#include "game/core/SaveCipher.h"

namespace Frostline::Core {

namespace {
// A system file is 89 bytes; anything much larger is not one.
constexpr size_t MaxSystemFileSize = 4096;
// The copy from the internal directory is written here first, so a kill never leaves half a file.
constexpr const char* CopySuffix = ".copy";
}  // namespace

SavePairStore::SavePairStore(IFileOperations& files, std::string directory)
    : files_(files), directory_(std::move(directory)) {}

std::string SavePairStore::GamePath() const { return directory_ + "/" + GameFileName; }
std::string SavePairStore::SystemPath() const { return directory_ + "/" + SystemFileName; }

std::optional<std::string> SavePairStore::DigestOf(const std::string& path) {
  auto bytes = files_.ReadAll(path, GameFile::MaxFileSize);
  if (!bytes) return std::nullopt;
  return SaveCipher::Sha256Hex(*bytes);
}

std::optional<SystemData> SavePairStore::ReadSystem(const std::string& path) {
  auto bytes = files_.ReadAll(path, MaxSystemFileSize);
  if (!bytes) return std::nullopt;
  return SystemData::Decode(*bytes);
}

std::optional<std::vector<uint8_t>> SavePairStore::ReadGame(const Pair& pair) {
  return files_.ReadAll(pair.gamePath, GameFile::MaxFileSize);
}

SavePairStore::Pair SavePairStore::Recover(bool readOnly) {
  const std::string game = GamePath();
  const std::string system = SystemPath();
  const std::string gameTmp = game + TempSuffix;
  const std::string systemTmp = system + TempSuffix;
  Pair live{game, system};
  if (!readOnly && files_.Exists(systemTmp + CopySuffix)) files_.Remove(systemTmp + CopySuffix);
  const bool haveGameTmp = files_.Exists(gameTmp);
  const bool haveSystemTmp = files_.Exists(systemTmp);
  if (!haveGameTmp && !haveSystemTmp) return live;

  if (haveSystemTmp) {
    if (auto pending = ReadSystem(systemTmp); pending && !pending->HashCode.empty()) {
      if (haveGameTmp && DigestOf(gameTmp) == pending->HashCode) {
        if (readOnly) return {gameTmp, systemTmp};
        Engine::Log::Info("save: finishing an interrupted save");
        if (files_.Rename(gameTmp, game) && files_.Rename(systemTmp, system))
          files_.SyncDirectory(directory_);
        return live;
      }
      if (DigestOf(game) == pending->HashCode) {
        if (readOnly) return {game, systemTmp};
        Engine::Log::Info("save: finishing an interrupted save");
        if (files_.Rename(systemTmp, system)) files_.SyncDirectory(directory_);
        if (haveGameTmp) files_.Remove(gameTmp);
        return live;
      }
    }
  }
  if (!readOnly) {
    // An unfinished write: the previous pair is untouched and stays the save.
    if (haveSystemTmp) files_.Remove(systemTmp);
    if (haveGameTmp) files_.Remove(gameTmp);
  }
  return live;
}

bool SavePairStore::Commit(std::span<const uint8_t> game, SystemData& system,
                           const SystemData::Filler& filler, std::string* error) {
  const std::string gamePath = GamePath();
  const std::string systemPath = SystemPath();
  const std::string gameTmp = gamePath + TempSuffix;
  const std::string systemTmp = systemPath + TempSuffix;
  auto fail = [error](const std::string& what) {
    if (error) {
      *error = what;  // the caller reports it
    } else {
      Engine::Log::Error("save: " + what);
    }
    return false;
  };
  // Before the first rename nothing of the new pair is live yet, so its temporary files only take
  // space (a refused write must not leave megabytes behind).
  auto discard = [&](const std::string& what) {
    files_.Remove(systemTmp);
    files_.Remove(gameTmp);
    return fail(what);
  };
  if (!files_.CreateDirectories(directory_)) return fail("cannot create " + directory_);
  // A save interrupted earlier in this run must be finished before its temporary files are reused.
  Recover();

  if (!files_.WriteAll(gameTmp, game) || !files_.Sync(gameTmp)) return discard("cannot write " + gameTmp);
  // The digest is taken from what the disk gives back, so a bad write cannot pass the check later.
  auto written = DigestOf(gameTmp);
  if (!written) return discard("cannot read back " + gameTmp);
  system.HashCode = *written;
  const std::vector<uint8_t> systemBytes = SystemData::Encode(system, filler);
  if (!files_.WriteAll(systemTmp, systemBytes) || !files_.Sync(systemTmp))
    return discard("cannot write " + systemTmp);
  if (!files_.Rename(gameTmp, gamePath)) return discard("cannot replace " + gamePath);
  // From here "system.bin.tmp" matches the live "game.bin": recovery finishes the pair.
  if (!files_.Rename(systemTmp, systemPath)) return fail("cannot replace " + systemPath);
  if (!files_.SyncDirectory(directory_)) return fail("cannot flush " + directory_);
  system.IsLoaded = true;
  return true;
}

std::optional<std::string> SavePairStore::MoveToBackup(const std::string& name) {
  const std::string game = GamePath();
  const std::string system = SystemPath();
  std::string folder = name;
  for (int n = 2; files_.Exists(directory_ + "/" + folder + "/" + GameFileName) ||
                  files_.Exists(directory_ + "/" + folder + "/" + SystemFileName);
       ++n) {
    folder = name + "-" + std::to_string(n);
  }
  const std::string target = directory_ + "/" + folder;
  if (!files_.CreateDirectories(target)) return std::nullopt;
  for (const std::string& file : {game, system}) {
    if (!files_.Exists(file)) continue;
    const std::string to = target + file.substr(directory_.size());
    if (!files_.Rename(file, to)) return std::nullopt;
  }
  if (!files_.SyncDirectory(target) || !files_.SyncDirectory(directory_)) return std::nullopt;
  return folder;
}

bool SavePairStore::AdoptSystemFile(const std::string& sourceDirectory) {
  const std::string source = sourceDirectory + "/" + SystemFileName;
  const std::string target = SystemPath();
  if (files_.Exists(target) || !files_.Exists(source)) return false;
  auto bytes = files_.ReadAll(source, MaxSystemFileSize);
  if (!bytes || !files_.CreateDirectories(directory_)) return false;
  const std::string tmp = target + TempSuffix + CopySuffix;
  if (!files_.WriteAll(tmp, *bytes) || !files_.Sync(tmp)) return false;
  if (files_.Exists(target)) {  // appeared meanwhile: never overwrite
    files_.Remove(tmp);
    return false;
  }
  const bool ok = files_.Rename(tmp, target);
  if (ok) files_.SyncDirectory(directory_);
  return ok;
}

}  // namespace Frostline::Core
