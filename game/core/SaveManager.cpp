/*
 * Ties the general save system to the game's record and to the player. The base class asks for the
 * cipher texts and the JSON when it saves, hands decoded JSON to LoadJson() when it loads, and
 * calls CompletedLoad() afterwards to fill in what the record still lacks. Failures and backups
 * come back through FailedSave() and MovedToBackup(); the first only marks a popup as pending, and
 * Update() shows it later.
 */
#include "game/core/SaveManager.h"

#include <random>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/DateTimeTicks.h"
#include "game/core/PlayerNotice.h"
#include "game/core/TextData.h"
#include "game/core/SaveDataJson.h"
#include "game/shell/MessagePopup.h"
#include "game/shell/SkinUtil.h"
#include "game/shell/UIManager.h"

namespace Frostline::App::Manager {

SaveManager::SaveManager() = default;
SaveManager::~SaveManager() = default;

StageData& SaveManager::GetStageData(GameMode mode, int32_t no) {
  for (StageData& s : _SaveData.Game.Stages) {
    if (s.Mode == mode && s.StageNo == no) return s;
  }
  StageData& s = _SaveData.Game.Stages.emplace_back();
  s.Mode = mode;
  s.StageNo = no;
  // A new record takes the game's current round at this moment; a later change of Game.Round does
  // not alter it.
  s.Round = _SaveData.Game.Round;
  s.IsClear = false;
  return s;
}

void SaveManager::SetCipherTexts(std::string key, std::string iv) {
  settings_ = Core::SaveSettings{std::move(key), std::move(iv)};
  // Marks the settings as read, so Settings() does not load the content file over these texts.
  settingsRead_ = true;
}

const Core::SaveSettings& SaveManager::Settings() {
  if (!settingsRead_) {
    // Set before the attempt, so a missing or bad settings file is tried and logged once, not at
    // each request for a key.
    settingsRead_ = true;
    settings_ = Core::SaveSettings::Load(Engine::Application::contentPath());
  }
  static const Core::SaveSettings none;
  return settings_ ? *settings_ : none;
}

std::string SaveManager::AesKey() { return Settings().AesKey; }
std::string SaveManager::AesIV() { return Settings().AesIV; }

std::string SaveManager::SaveJson() { return SaveDataJson::ToText(_SaveData); }

bool SaveManager::LoadJson(const std::string& json) {
  // Reading goes into a separate record, so text that does not parse leaves the current one
  // untouched.
  SaveData read;
  const JsonReadResult result = SaveDataJson::Read(json, read);
  if (!result.parsed) {
    Engine::Log::Warning("save: " + result.error);
    return false;
  }
  for (const JsonIssue& issue : result.issues) {
    Engine::Log::Warning("save: " + issue.path + ": " + issue.message + "; default kept");
  }
  _SaveData = std::move(read);
  return true;
}

// Runs after failed loads too, so each step fills only a value that is still unset and keeps what
// a loaded record brought along.
void SaveManager::CompletedLoad() {
  GameData& game = _SaveData.Game;
  if (game.Guid.empty()) game.Guid = NewGuid();
  if (game.Skin.NextCostumeNo < 0 && costumes()) Game::Shop::SkinUtil::SetNextCostume(game.Skin, *costumes());
  if (!game.Analytics.FirstRunTicks) game.Analytics.FirstRunTicks = Utility::DateTimeTicks::Now();
}

void SaveManager::FailedSave(const std::string& reason) {
  // With telling switched off, failureTold_ stays false, so a failure after it is switched on
  // again is still announced.
  if (!tellPlayer_ || failureTold_) return;
  failureTold_ = true;
  Core::PlayerNotice::Say("progress could not be saved in " + persistentDirectory() + " (" + reason +
                          "); it is kept while the game runs and saving is tried again after each level");
  popupPending_ = !Engine::Application::isHeadless();
}

void SaveManager::Update() {
  if (!popupPending_ || !Engine::FindObjectOfType<Presenter::MessagePopup>(true)) return;
  // Cleared before the popup is requested, so later updates do not ask for it again.
  popupPending_ = false;
  if (auto* ui = Instance::ui()) {
    auto param = std::make_shared<Core::UI::PopupParam>();
    param->SetParam(Presenter::MessagePopup::GetParamOne(Utility::TextData::Get("Save_Failed")));
    ui->Show("MessagePopup", std::move(param));
  }
}

void SaveManager::MovedToBackup(const std::string& folder) {
  if (!tellPlayer_) return;
  // The commands name the directory: run as they stand, they must find this save, not the default one.
  const std::string dir = persistentDirectory();
  // A path made only of plain characters stays as it is; any other is put in single quotes for the
  // shell. A quote inside closes the text, adds an escaped quote and reopens it: /a b'c becomes
  // '/a b'\''c'.
  std::string quoted;
  if (dir.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
      std::string::npos) {
    quoted = dir;
  } else {
    quoted.reserve(dir.size() + 2);
    quoted.push_back('\'');
    for (char c : dir) {
      if (c == '\'') {
        quoted.append("'\\''");
      } else {
        quoted.push_back(c);
      }
    }
    quoted.push_back('\'');
  }
  const std::string dataDir = " --data-dir " + quoted;
  Core::PlayerNotice::Say("the save in " + dir +
                          " could not be loaded, so the game starts afresh; the old files were kept in " + folder +
                          " (list: frostline save backups" + dataDir + "; bring back: frostline save restore " +
                          folder + dataDir + ")");
}

std::string SaveManager::NewGuid() {
  // Not the shared game generator: a fixed --seed must not give every installation the same id.
  static std::random_device device;
  // Two 32-bit draws form the 64-bit seed. The engine is static, so later calls continue its
  // sequence instead of seeding again.
  static std::mt19937_64 engine((static_cast<uint64_t>(device()) << 32) ^ device());
  uint8_t b[16];
  for (int i = 0; i < 16; i += 8) {
    // Each draw supplies eight bytes, lowest first: the first fills b[0] to b[7], the second b[8]
    // to b[15].
    const uint64_t r = engine();
    for (int k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
  }
  // Only the high bits are fixed and the rest stay random: 0xA7 becomes 0x47 here, and 0xF1 in
  // b[8] becomes 0xB1.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4: random
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits: 32 digits and 4
    // hyphens make the 36 reserved.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[b[i] >> 4]);
    out.push_back(hex[b[i] & 0xF]);
  }
  return out;
}

}  // namespace Frostline::App::Manager
