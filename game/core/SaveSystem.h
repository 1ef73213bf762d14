#pragma once
// The generic save system: finds, loads, checks, decrypts, encrypts and writes the two save files
// ("game.bin", "system.bin") and calls hooks for everything game-specific. The game's SaveManager
// derives it and supplies the cipher texts, the root record and the clean-up after loading.
//
// It is the single-instance manager of the save files (its template is "Manager/SaveSystem").

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/core/IFileOperations.h"
#include "game/core/SystemData.h"

namespace Frostline::Core {

class SaveSystem : public Core::Singleton<SaveSystem> {
 public:
  static constexpr std::string_view SingletonName = "SaveSystem";
  using SystemData = Core::SystemData;
  static constexpr int32_t VersionCode = SystemData::VersionCode;

  // How the last Load() ended.
  enum class LoadOutcome : int32_t {
    None = 0,         // not loaded yet
    Loaded = 1,       // the files were read into the root record
    Reset = 2,        // digest missing or not matching: defaults, both files rewritten
    KeptDefaults = 3  // game file missing or undecodable: defaults in memory, files untouched
  };

  SaveSystem();
  ~SaveSystem() override;

  // The start sequence: finish an interrupted save; if there is no "system.bin", copy one from the
  // internal directory, or else write both files from the current (default) record; then Load().
  void StartUp();
  // Reads the files into the root record (see LoadOutcome); CompletedLoad() runs in every case.
  void Load();
  // Writes both files from the root record; true when both are on disk. Nothing else writes them.
  // A failed write keeps the record in memory and the previous pair on disk; the next Save()
  // tries again. A pair that is on disk but was not loaded is first moved to a backup folder
  // (BackupPrefix + local date and time), and a pair that is intact but unreadable with this
  // key is never written over.
  bool Save();

  // The "game.bin" that Save() would write now, encrypted as on disk; empty when the cipher
  // settings are invalid. Writes nothing (replays keep the save a run started from).
  std::vector<uint8_t> EncodeRecord();

  static constexpr const char* BackupPrefix = "backup-";
  // BackupPrefix + the local date and time ("backup-20261225-115300").
  static std::string NewBackupName();
  // Save() calls so far, and how many of them reached the disk.
  int saveAttempts() const { return saveAttempts_; }
  int savesCommitted() const { return savesCommitted_; }
  // Why the last Save() failed ("" after a success).
  const std::string& lastSaveError() const { return lastSaveError_; }
  // True when this session never writes: the files are intact but need another key.
  bool writesRefused() const { return !refusal_.empty(); }
  // The backup folder made in this session (a name under the persistent directory), or "".
  const std::string& backupFolder() const { return backupFolder_; }

  const SystemData& systemData() const { return systemData_; }
  LoadOutcome lastLoadOutcome() const { return lastOutcome_; }
  const std::string& lastLoadError() const { return lastError_; }

  // Where the files live: by default the engine's persistent and internal data directories.
  void SetDirectories(std::string persistentDir, std::string internalDir);
  std::string persistentDirectory() const;
  std::string internalDirectory() const;
  // The file steps; tests inject failing ones. Not owned; must outlive the save system.
  void SetFileOperations(IFileOperations* files);
  IFileOperations& files() const;
  // Random source of the "system.bin" fillers (the shared generator by default).
  void SetFiller(SystemData::Filler filler) { filler_ = std::move(filler); }

  // Reads what a load would read, changing nothing on disk or in memory: the JSON text of the
  // pair that would load, or an error. For inspection tools.
  struct Peek {
    bool ok = false;
    std::string json;
    std::string error;
  };
  Peek PeekFiles();

 protected:
  // Runs the start sequence when the component is created (unless another instance answers).
  void Awake() override;

  // Hooks for the game.
  virtual std::string AesKey() = 0;                    // 16-character key text
  virtual std::string AesIV() = 0;                     // 16-character IV text
  virtual std::string SaveJson() = 0;                  // JSON text of the root record (_AppData)
  virtual bool LoadJson(const std::string& json) = 0;  // root record := the record read from json
  virtual void CompletedLoad() {}
  virtual void CompletedSave() {}
  // A Save() that did not reach the disk (every failure; the reason as in lastSaveError()).
  virtual void FailedSave(const std::string& reason) { (void)reason; }
  // The pair that was not loaded has been moved to `folder` (under the persistent directory).
  virtual void MovedToBackup(const std::string& folder) { (void)folder; }

 private:
  void ReadSystemFile();
  bool Fail(std::string reason);

  SystemData systemData_;
  LoadOutcome lastOutcome_ = LoadOutcome::None;
  std::string lastError_;
  std::string persistentDir_;
  std::string internalDir_;
  IFileOperations* files_ = nullptr;
  SystemData::Filler filler_;
  int saveAttempts_ = 0;
  int savesCommitted_ = 0;
  std::string lastSaveError_;
  // The live pair holds a save that was not loaded: keep it before the first write replaces it.
  bool backupPending_ = false;
  // Non-empty: the reason writing is refused for the whole session.
  std::string refusal_;
  std::string backupFolder_;
};

}  // namespace Frostline::Core
