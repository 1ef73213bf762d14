#pragma once
// The developer menu: numbered settings, each cycled by a press on its row, and a frame-rate and
// memory read-out whose label opens and closes the list. While the list is open, game time stands
// still and the stage counts as covered by another scene.
//
// In the shipped game the component removes its own object as it is created; `frostline --develop`
// keeps it (Enabled). The settings table is static data that exists either way; of it, the game reads
// only the retry-button row (the in-level display shows its retry button while it is on).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataSkin.h"
#include "game/core/data/DataStage.h"
#include "game/foundation/Singleton.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace Engine

namespace Frostline::Develop {

class DevelopSystem : public Core::Singleton<DevelopSystem> {
 public:
  static constexpr std::string_view SingletonName = "DevelopSystem";

  // Index into the settings table.
  enum class ContentId : int32_t {
    Fps = 0,
    ShowDebugInfo = 1,
    Ads = 2,
    RetryBtn = 3,
    StageNo = 4,
    FaildAction = 5,
    DiamondMax = 6,
    VideoTest = 7,
    Sweets = 8,
    Cursor = 9,
    PoseSet = 10,
    Money = 11,
    NextCostumeNo = 12,
    Language = 13,
    Max = 14
  };
  static constexpr size_t kRows = static_cast<size_t>(ContentId::Max);

  // One row of the table.
  struct DebugSetting {
    std::string Name;  // the button's label
    int MaxValue = 2;  // values cycled through; 0: no upper bound; -1: always back to 0
    std::function<std::string(int)> GetText = [](int v) { return std::string(v != 0 ? "ON" : "OFF"); };
    std::unique_ptr<Engine::ReactiveProperty<int>> ValueStream;
    int Initial = 0;  // the value the program starts with

    DebugSetting(std::string name, int initial, int maxValue);
    // The value after one press of the row's button.
    int Next(int value) const;
  };

  // Seconds of real time between frame-rate readings.
  static constexpr float Interval = 0.5f;
  // Coins one press of the money row adds.
  static constexpr int MoneyAdd = 10000;

  // Off: the component removes itself when it is created (the shipped game). `--develop` turns it on.
  static inline bool Enabled = false;

  FL_FIELDS(_UI, _TextFps, _TextMemory, _BtnFps, _BtnClose, _Canvas, _DataStage, _DataGame, _DataSkin)
  Engine::Ref<Engine::GameObject> _UI;       // the list's root; open = active
  Engine::Ref<Engine::Text> _TextFps;        // the frame-rate label
  Engine::Ref<Engine::Text> _TextMemory;     // the memory label
  Engine::Ref<Engine::Button> _BtnFps;       // on the frame-rate label: opens and closes the list
  Engine::Ref<Engine::Button> _BtnClose;     // the list's close control: OnClose(), then closes it
  Engine::Ref<Engine::Canvas> _Canvas;
  std::shared_ptr<const Data::DataStage> _DataStage;
  std::shared_ptr<const Data::DataGame> _DataGame;
  std::shared_ptr<const Data::DataSkin> _DataSkin;

  float _OldTime = 0.0f;
  int _Frame = 0;
  float _FrameRate = 0.0f;
  std::array<int, kRows> _DefaultValues{};

  // The table, built once per program.
  static std::array<DebugSetting, kRows>& _DebugSetting();

  static Engine::Observable<int> OnValueObservable(ContentId id);
  // Ends every subscription to the row's stream; the row goes on with a fresh one at the same value.
  static void DisposeValueStream(ContentId id);
  static void SetValue(ContentId id, int value);
  static int GetValue(ContentId id);
  static bool IsOn(ContentId id) { return GetValue(id) != 0; }
  // What the row shows for its current value.
  static std::string ValueText(ContentId id);
  // Every row back to its initial value (tests, tools).
  static void ResetValues();

  void OnOpen() {}
  // Applies the diamond and next-costume rows.
  void OnClose();
  bool IsOpen() const;
  // Opens or closes the list (the frame-rate label's press).
  void Toggle();
  // One press of a row's button.
  void Press(ContentId id);
  // The row's text is drawn yellow: its value differs from the one it had when the menu started.
  bool IsChanged(ContentId id) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  void SetOpen(bool open);
  bool coveredBefore_ = false;
  int64_t uncoverFrame_ = -1;  // the frame from which the stage counts as uncovered again
  bool started_ = false;
};

}  // namespace Frostline::Develop
