#pragma once
// The game's save manager: the save system with the game's root record (SaveData), the cipher
// texts from the content settings and the clean-up after loading (installation id, next costume,
// first-run stamp). Other code reads and changes Config and Game in memory; nothing reaches the
// files until someone calls Save().

#include <optional>
#include <string>

#include "game/core/ICostumeCatalog.h"
#include "game/core/data/DataSkin.h"
#include <memory>
#include "game/core/SaveData.h"
#include "game/core/SaveSettings.h"
#include "game/core/SaveSystem.h"

namespace Frostline::App::Manager {

class SaveManager : public Core::SaveSystem {
 public:
  using SaveData = Manager::SaveData;

  SaveManager();
  ~SaveManager() override;

  ConfigData& Config() { return _SaveData.Config; }
  GameData& Game() { return _SaveData.Game; }
  SaveData& saveData() { return _SaveData; }
  // Replaces the whole root record (the import command uses this before Save()).
  void SetSaveData(SaveData data) { _SaveData = std::move(data); }

  // The first record for (mode, no); a new one (Round = the current round) is appended when there is
  // none. The reference stays valid while records are appended.
  StageData& GetStageData(GameMode mode, int32_t no);

  // The costume data the next costume is chosen from (set in content as `_DataSkin`).
  std::shared_ptr<Data::DataSkin> _DataSkin;
  FL_FIELDS(_DataSkin)
  // Another costume catalog instead (tests, tools). Not owned. Without either, CompletedLoad
  // leaves NextCostumeNo as it is.
  void SetDataSkin(const Data::ICostumeCatalog* dataSkin) { catalog_ = dataSkin; }
  const Data::ICostumeCatalog* costumes() const {
    return catalog_ ? catalog_ : static_cast<const Data::ICostumeCatalog*>(_DataSkin.get());
  }
  // Overrides the texts from the content settings (tools, tests).
  void SetCipherTexts(std::string key, std::string iv);

  // Off: failures and backups are not told to the player (tools that report them themselves).
  void SetTellPlayer(bool tell) { tellPlayer_ = tell; }

  // A new random GUID in its 36-character hyphenated lowercase form.
  static std::string NewGuid();

 protected:
  std::string AesKey() override;
  std::string AesIV() override;
  std::string SaveJson() override;
  bool LoadJson(const std::string& json) override;
  void CompletedLoad() override;
  // Tells the player once per session: a terminal line, and in a window a message popup.
  void FailedSave(const std::string& reason) override;
  void MovedToBackup(const std::string& folder) override;
  // Shows the failure popup once a screen can show it (the first save runs before any screen).
  void Update() override;

 private:
  const Core::SaveSettings& Settings();

  const Data::ICostumeCatalog* catalog_ = nullptr;
  SaveData _SaveData;
  std::optional<Core::SaveSettings> settings_;
  bool settingsRead_ = false;
  bool tellPlayer_ = true;
  bool failureTold_ = false;
  bool popupPending_ = false;
};

}  // namespace Frostline::App::Manager
