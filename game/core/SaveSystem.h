#pragma once
// The generic save system: finds, loads, checks, decrypts, encrypts and writes the two save files
// ("game.bin", "system.bin") and calls hooks for everything game-specific. The game's SaveManager
// derives it and supplies the cipher texts, the root record and the clean-up after loading.
//
// It is the single-instance manager of the save files (its template is "Manager/SaveSystem").

#include <cstdint>
#include <string>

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
  bool Save();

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

 private:
  void ReadSystemFile();

  SystemData systemData_;
  LoadOutcome lastOutcome_ = LoadOutcome::None;
  std::string lastError_;
  std::string persistentDir_;
  std::string internalDir_;
  IFileOperations* files_ = nullptr;
  SystemData::Filler filler_;
};

}  // namespace Frostline::Core
