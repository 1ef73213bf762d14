#pragma once
// The save record tree: everything "game.bin" holds. Members are declared in file order (a record's
// properties, then its fields), and every default is that of a new record.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SaveDataBase.h"
#include "game/core/SkinType.h"
#include "game/foundation/Enums.h"

namespace Frostline::App::Manager {

struct ConfigData {
  bool IsSe = true;
  bool IsBgm = true;
  bool IsReview = false;
  int32_t ReviewCount = 0;
  bool IsFirstBoot = false;
  bool IsTutorial = false;
};

// Ad pacing counters; ticks are 100-ns units since 0001-01-01 local time.
struct AdData {
  int32_t PopupCount = 0;
  int32_t InterstitialCount = 0;
  int32_t RandomGetCount = 0;
  int64_t RandomGetTick = 0;
};

struct AnalyticsStageData {
  bool IsProgressStart = false;
  bool IsProgressComplete = false;
  void Reset() {
    IsProgressStart = false;
    IsProgressComplete = false;
  }
};

struct AnalyticsData {
  bool IsSendAttributionEvent = false;
  std::optional<int64_t> FirstRunTicks;  // empty until the first run is stamped
};

struct SkinUnlockData {
  Data::SkinType Type = Data::SkinType::Costume;
  int32_t No = 0;
};

// The costumes owned and worn (not the costume data asset).
struct SkinData {
  int32_t CostumeNo = 0;
  std::vector<SkinUnlockData> Unlocks;
  int32_t NextCostumeNo = -1;  // -1: not chosen yet, or none left
};

struct StageData {
  GameMode Mode = GameMode::Default;
  int32_t StageNo = 0;
  bool IsClear = false;
  int32_t Round = 0;
  AnalyticsStageData Analytics;
};

struct GameData {
  // Properties first (that is their order in the file), then the fields.
  int32_t Coin = 0;
  AdData Ad;
  std::string Guid;
  // A deque, so a reference from GetStageData stays valid when later records are appended.
  std::deque<StageData> Stages;
  GameMode PlayingMode = GameMode::Default;
  int32_t Round = 1;
  int32_t PlayingStageNo = 0;
  int32_t StageDisplayNo = 1;
  int32_t BonusStageNo = 0;
  int32_t DiamondNum = 0;
  SkinData Skin;
  AnalyticsData Analytics;
};

// The root record.
struct SaveData : Core::SaveDataBase {
  ConfigData Config;
  GameData Game;
};

}  // namespace Frostline::App::Manager
