/*
 * Decides when the save pair is read, written, moved aside or left alone. StartUp() sees to it
 * that there is something to load and calls Load(), which checks the digest, decodes the bytes and
 * passes the text to LoadJson(). Save() goes the other way, from SaveJson() through encryption to
 * SavePairStore::Commit(). The two share backupPending_ and refusal_: Load() records there what it
 * found, and Save() acts on it before it writes.
 */
#include "game/core/SaveSystem.h"

#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/DiskFileOperations.h"
#include "game/core/GameFile.h"
#include "game/core/SaveCipher.h"
#include "game/core/SavePairStore.h"

namespace Frostline::Core {

SaveSystem::SaveSystem() = default;
SaveSystem::~SaveSystem() = default;

// The stamp has a resolution of one second, so two backups can ask for the same name;
// MoveToBackup() then adds a number.
std::string SaveSystem::NewBackupName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(BackupPrefix) + stamp;
}

void SaveSystem::Awake() {
  if (!GuardDuplicate()) return;
  // One manager for the whole program: a scene load must not drop progress that could not be
  // written and reload the older files.
  if (Engine::World* world = Engine::World::Current()) world->DontDestroyOnLoad(*gameObject());
  StartUp();
}

void SaveSystem::SetDirectories(std::string persistentDir, std::string internalDir) {
  persistentDir_ = std::move(persistentDir);
  internalDir_ = std::move(internalDir);
}

std::string SaveSystem::persistentDirectory() const {
  // An empty override means the platform's path, looked up at each call.
  return persistentDir_.empty() ? Engine::Application::persistentDataPath() : persistentDir_;
}

std::string SaveSystem::internalDirectory() const {
  return internalDir_.empty() ? Engine::Application::internalDataPath() : internalDir_;
}

void SaveSystem::SetFileOperations(IFileOperations* files) { files_ = files; }

IFileOperations& SaveSystem::files() const { return files_ ? *files_ : DiskFileOperations::Shared(); }

void SaveSystem::StartUp() {
  SavePairStore store(files(), persistentDirectory());
  // Recovery must come before the existence test: an interrupted commit may have left the system
  // file under its temporary name only, and the save would look absent.
  store.Recover();
  if (!files().Exists(store.SystemPath()) && !store.AdoptSystemFile(internalDirectory())) {
    // A game file without its digest cannot be trusted, but it may be the player's only copy.
    if (files().Exists(store.GamePath())) backupPending_ = true;
    // Writes a first pair from the record in memory, so that Load() finds a matching digest. The
    // backup flag has to be set before this call, because Save() is what moves the old game file
    // away.
    Save();
  }
  Load();
}

void SaveSystem::ReadSystemFile() {
  SavePairStore store(files(), persistentDirectory());
  // An unreadable file changes nothing here: systemData_ keeps its earlier values and IsLoaded its
  // state.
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
  // Read after recovery, so the digest belongs to the same commit as the game file read next.
  ReadSystemFile();

  auto bytes = store.ReadGame({store.GamePath(), store.SystemPath()});
  if (!bytes) {
    lastOutcome_ = LoadOutcome::KeptDefaults;
    lastError_ = "cannot read " + store.GamePath();
    if (files().Exists(store.GamePath())) backupPending_ = true;  // e.g. larger than any save
  } else if (systemData_.HashCode.empty() || systemData_.HashCode != SaveCipher::Sha256Hex(*bytes)) {
    // The digest is missing or differs, so the bytes are not decoded at all. Save() moves the
    // damaged pair into a backup folder and writes the record in memory in its place.
    Engine::Log::Error("ファイル破損");
    lastOutcome_ = LoadOutcome::Reset;
    lastError_ = "retry";
    backupPending_ = true;
    Save();
  } else {
    GameFile::DecodeResult decoded = GameFile::Decode(*bytes, cipher);
    if (!decoded.ok) {
      lastOutcome_ = LoadOutcome::KeptDefaults;
      lastError_ = decoded.error;
      // The digest matches, so these are the bytes that were written: another key wrote them.
      if (decoded.notAStream) {
        // Save() tests refusal_ before anything else, so neither the backup move nor a commit
        // touches this file.
        refusal_ = store.GamePath() + " is intact but cannot be read with this key; it is left as it is";
      } else {
        backupPending_ = true;
      }
    } else if (!LoadJson(decoded.json)) {
      lastOutcome_ = LoadOutcome::KeptDefaults;
      lastError_ = "the save text is not valid JSON";
      backupPending_ = true;
    } else {
      lastOutcome_ = LoadOutcome::Loaded;
    }
  }
  if (lastOutcome_ == LoadOutcome::KeptDefaults) Engine::Log::Warning("save: not loaded: " + lastError_);
  // Called for every outcome, so the record gets its missing values even when nothing was loaded.
  CompletedLoad();
}

bool SaveSystem::Fail(std::string reason) {
  Engine::Log::Error("save: " + reason);
  // Stored before the hook runs, so FailedSave() can already rely on the recorded error. The
  // result is always false, which lets Save() return this call directly.
  lastSaveError_ = std::move(reason);
  FailedSave(lastSaveError_);
  return false;
}

std::vector<uint8_t> SaveSystem::EncodeRecord() {
  const SaveCipher cipher(AesKey(), AesIV());
  // An empty result means that the cipher texts were refused; nothing is written or counted as an
  // attempt.
  if (!cipher.valid()) return {};
  return GameFile::Encode(SaveJson(), cipher);
}

bool SaveSystem::Save() {
  // Counts refused attempts as well; savesCommitted_ grows only after a successful commit.
  ++saveAttempts_;
  if (!refusal_.empty()) return Fail(refusal_);
  const SaveCipher cipher(AesKey(), AesIV());
  if (!cipher.valid()) return Fail("the save key and IV settings must be 16 characters each; nothing written");
  const std::vector<uint8_t> game = GameFile::Encode(SaveJson(), cipher);
  if (game.empty()) return Fail("encryption failed; nothing written");
  // A file no load would accept is not written at all.
  if (game.size() > GameFile::MaxFileSize) return Fail("the save would be larger than 16 MiB; nothing written");
  if (!systemData_.IsLoaded) ReadSystemFile();
  SavePairStore store(files(), persistentDirectory());
  if (backupPending_) {
    const std::optional<std::string> folder = store.MoveToBackup(NewBackupName());
    // On failure the flag stays set, so the next Save() tries the move again before it writes over
    // anything.
    if (!folder) return Fail("cannot move the unreadable save aside in " + store.directory() + "; nothing written");
    backupPending_ = false;
    backupFolder_ = *folder;
    Engine::Log::Warning("save: the previous save was moved to " + *folder);
    MovedToBackup(*folder);
  }
  // Commit() puts the new digest into the record it is given before the renames are done. Working
  // on a copy keeps systemData_ at the last committed state if a later step fails.
  SystemData next = systemData_;
  next.Version = VersionCode;
  // The conditional yields a temporary, which this const reference keeps alive until the function
  // ends.
  const SystemData::Filler& filler = filler_ ? filler_ : SystemData::Filler(&SystemData::SharedFiller);
  std::string error;
  // Said only when there is one: a first save that fails leaves nothing behind.
  const bool hadSave = files().Exists(store.GamePath());
  // hadSave was taken after a possible backup move, so a save just moved aside does not count as
  // one that still stands.
  if (!store.Commit(game, next, filler, &error)) {
    return Fail(error + (hadSave ? "; the previous save stands" : "; there is no earlier save"));
  }
  systemData_ = std::move(next);
  ++savesCommitted_;
  lastSaveError_.clear();
  CompletedSave();
  return true;
}

// Reports what a load would find without changing the files, systemData_ or the pending flags. It
// goes as far as decoding: ok means that the text was recovered, not that it is valid JSON.
SaveSystem::Peek SaveSystem::PeekFiles() {
  Peek p;
  const SaveCipher cipher(AesKey(), AesIV());
  if (!cipher.valid()) {
    p.error = "the save key and IV settings must be 16 characters each";
    return p;
  }
  SavePairStore store(files(), persistentDirectory());
  // Read-only recovery may return temporary paths. If a commit stopped before its first rename,
  // both ".tmp" files are read as the pair that a real recovery would put in place.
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
  // An empty digest is refused separately, so a system file without one gives the same error as a
  // mismatch.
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
