#include "game/core/SaveSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/core/DiskFileOperations.h"
#include "game/core/GameFile.h"
#include "game/core/SaveCipher.h"
#include "game/core/SavePairStore.h"

namespace Frostline::Core {

SaveSystem::SaveSystem() = default;
SaveSystem::~SaveSystem() = default;

void SaveSystem::Awake() {
  if (!GuardDuplicate()) return;
  StartUp();
}

void SaveSystem::SetDirectories(std::string persistentDir, std::string internalDir) {
  persistentDir_ = std::move(persistentDir);
  internalDir_ = std::move(internalDir);
}

std::string SaveSystem::persistentDirectory() const {
  return persistentDir_.empty() ? Engine::Application::persistentDataPath() : persistentDir_;
}

std::string SaveSystem::internalDirectory() const {
  return internalDir_.empty() ? Engine::Application::internalDataPath() : internalDir_;
}

void SaveSystem::SetFileOperations(IFileOperations* files) { files_ = files; }

IFileOperations& SaveSystem::files() const { return files_ ? *files_ : DiskFileOperations::Shared(); }

void SaveSystem::StartUp() {
  SavePairStore store(files(), persistentDirectory());
  store.Recover();
  if (!files().Exists(store.SystemPath()) && !store.AdoptSystemFile(internalDirectory())) {
    Save();
  }
  Load();
}

void SaveSystem::ReadSystemFile() {
  SavePairStore store(files(), persistentDirectory());
  if (auto read = store.ReadSystem(store.SystemPath())) {
    systemData_.Version = read->Version;
    systemData_.HashCode = std::move(read->HashCode);
    systemData_.IsLoaded = true;
  }
}

void SaveSystem::Load() {
  lastError_.clear();
  const SaveCipher cipher(AesKey(), AesIV());
  if (!cipher.valid()) {
    // Without the right texts nothing can be read, and writing would destroy the player's files.
    lastOutcome_ = LoadOutcome::KeptDefaults;
    lastError_ = "the save key and IV settings must be 16 characters each";
    Engine::Log::Error("save: " + lastError_);
    CompletedLoad();
    return;
  }
  SavePairStore store(files(), persistentDirectory());
  store.Recover();
  ReadSystemFile();

  auto bytes = store.ReadGame({store.GamePath(), store.SystemPath()});
  if (!bytes) {
    lastOutcome_ = LoadOutcome::KeptDefaults;
    lastError_ = "cannot read " + store.GamePath();
  } else if (systemData_.HashCode.empty() || systemData_.HashCode != SaveCipher::Sha256Hex(*bytes)) {
    Engine::Log::Error("ファイル破損");
    lastOutcome_ = LoadOutcome::Reset;
    lastError_ = "retry";
    Save();
  } else {
    GameFile::DecodeResult decoded = GameFile::Decode(*bytes, cipher);
    if (!decoded.ok) {
      lastOutcome_ = LoadOutcome::KeptDefaults;
      lastError_ = decoded.error;
    } else if (!LoadJson(decoded.json)) {
      lastOutcome_ = LoadOutcome::KeptDefaults;
      lastError_ = "the save text is not valid JSON";
    } else {
      lastOutcome_ = LoadOutcome::Loaded;
    }
  }
  if (lastOutcome_ == LoadOutcome::KeptDefaults) Engine::Log::Warning("save: not loaded: " + lastError_);
  CompletedLoad();
}

bool SaveSystem::Save() {
  const SaveCipher cipher(AesKey(), AesIV());
  if (!cipher.valid()) {
    Engine::Log::Error("save: the save key and IV settings must be 16 characters each; nothing written");
    return false;
  }
  const std::vector<uint8_t> game = GameFile::Encode(SaveJson(), cipher);
  if (game.empty()) {
    Engine::Log::Error("save: encryption failed; nothing written");
    return false;
  }
  if (!systemData_.IsLoaded) ReadSystemFile();
  SavePairStore store(files(), persistentDirectory());
  SystemData next = systemData_;
  next.Version = VersionCode;
  const SystemData::Filler& filler = filler_ ? filler_ : SystemData::Filler(&SystemData::SharedFiller);
  if (!store.Commit(game, next, filler)) return false;
  systemData_ = std::move(next);
  CompletedSave();
  return true;
}

SaveSystem::Peek SaveSystem::PeekFiles() {
  Peek p;
  const SaveCipher cipher(AesKey(), AesIV());
  if (!cipher.valid()) {
    p.error = "the save key and IV settings must be 16 characters each";
    return p;
  }
  SavePairStore store(files(), persistentDirectory());
  const SavePairStore::Pair pair = store.Recover(/*readOnly=*/true);
  auto system = store.ReadSystem(pair.systemPath);
  if (!system) {
    p.error = "no readable " + pair.systemPath;
    return p;
  }
  auto bytes = store.ReadGame(pair);
  if (!bytes) {
    p.error = "no readable " + pair.gamePath;
    return p;
  }
  if (system->HashCode.empty() || system->HashCode != SaveCipher::Sha256Hex(*bytes)) {
    p.error = pair.gamePath + " does not match the digest in " + pair.systemPath + " (damaged)";
    return p;
  }
  GameFile::DecodeResult decoded = GameFile::Decode(*bytes, cipher);
  if (!decoded.ok) {
    p.error = decoded.error;
    return p;
  }
  p.ok = true;
  p.json = std::move(decoded.json);
  return p;
}

}  // namespace Frostline::Core
