/*
 * Runs a developer menu over a static table whose rows each hold an integer in a reactive stream.
 * Start() completes the rows that depend on data assets; OnGUI() draws the list and turns a mouse
 * release over a row into Press(), which steps the value and so notifies its observers. SetOpen()
 * stops game time and covers the stage while the list shows, and Update() uncovers it a frame
 * after closing. The diamond and costume rows take effect only when the close button runs
 * OnClose().
 */
#include "game/shell/develop/DevelopSystem.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyBindings.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::Develop::DevelopSystem)

namespace Frostline::Develop {

namespace {

using Id = DevelopSystem::ContentId;

size_t Index(Id id) { return static_cast<size_t>(id); }

std::string Number(int v) { return std::to_string(v); }

// Named texts for the first values; any other value is shown as its number.
std::function<std::string(int)> Named(std::vector<std::string> names) {
  return [names = std::move(names)](int v) {
    // With three names, 1 gives the second name and 3 gives "3".
    return v >= 0 && v < static_cast<int>(names.size()) ? names[static_cast<size_t>(v)] : Number(v);
  };
}

// Bytes to MB as the read-out shows them: shifted down by 10 bits, then divided by 1024, "0.0".
std::string Megabytes(size_t bytes) {
  char buf[32];
  // The shift drops any part of a kilobyte: 1,572,864 bytes become 1536 and print as "1.5".
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(bytes >> 10) / 1024.0);
  return buf;
}

}  // namespace

// The initial value is kept apart from the stream, which moves on with each press, so that
// ResetValues() can return to it.
DevelopSystem::DebugSetting::DebugSetting(std::string name, int initial, int maxValue)
    : Name(std::move(name)),
      MaxValue(maxValue),
      ValueStream(std::make_unique<Engine::ReactiveProperty<int>>(initial)),
      Initial(initial) {}

int DevelopSystem::DebugSetting::Next(int value) const {
  if (MaxValue == 0) return value + 1;
  if (MaxValue == -1) return 0;
  // A limit of 3 cycles 0, 1, 2, 0. A limit of 1 yields 0 every time, which holds the asset-driven
  // rows at 0 until Start() sets their real limits.
  return (value + 1) % MaxValue;
}

// The order of the rows must match ContentId, because its values are used as indexes. Rows that
// are given no text function show "ON" or "OFF".
std::array<DevelopSystem::DebugSetting, DevelopSystem::kRows>& DevelopSystem::_DebugSetting() {
  // The counts that come from the data assets are completed when the menu first runs.
  static std::array<DebugSetting, kRows> table = {
      DebugSetting{"FPS表示", 0, 2},
      DebugSetting{"デバッグ表示", 1, 2},
      DebugSetting{"広告表示", 1, 2},
      DebugSetting{"リトライボタン表示", 0, 2},
      DebugSetting{"ステージ", 0, 1},
      DebugSetting{"失敗アクション", 1, 3},
      DebugSetting{"ダイアモンドMAX", 0, 2},
      DebugSetting{"撮影モード", 0, 3},
      DebugSetting{"スイーツ", 1, 2},
      DebugSetting{"カーソル", 0, 3},
      DebugSetting{"ポーズセット", 0, 1},
      DebugSetting{"マネー+10000", 0, 2},
      DebugSetting{"次の解放衣装番号", 0, 1},
      DebugSetting{"言語", 0, 3},
  };
  return table;
}

Engine::Observable<int> DevelopSystem::OnValueObservable(ContentId id) {
  return _DebugSetting()[Index(id)].ValueStream->AsObservable();
}

void DevelopSystem::DisposeValueStream(ContentId id) {
  auto& stream = _DebugSetting()[Index(id)].ValueStream;
  // Read before the stream is replaced, since the old stream is destroyed by the assignment.
  const int value = stream->Value();
  stream = std::make_unique<Engine::ReactiveProperty<int>>(value);  // the old one completes its observers
}

void DevelopSystem::SetValue(ContentId id, int value) { _DebugSetting()[Index(id)].ValueStream->SetValue(value); }

int DevelopSystem::GetValue(ContentId id) { return _DebugSetting()[Index(id)].ValueStream->Value(); }

void DevelopSystem::ResetValues() {
  for (DebugSetting& row : _DebugSetting()) row.ValueStream->SetValue(row.Initial);
}

std::string DevelopSystem::ValueText(ContentId id) {
  const DebugSetting& row = _DebugSetting()[Index(id)];
  return row.GetText(row.ValueStream->Value());
}

void DevelopSystem::Awake() {
  // The shipped game has no developer menu: the object goes before anything else of it runs.
  if (!Enabled) {
    Engine::Object::DestroyImmediate(gameObject());
    // The component goes with its object, so nothing of it is touched after this point.
    return;
  }
  GuardDuplicate();
}

void DevelopSystem::Start() {
  started_ = true;
  _OldTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
  auto& t = _DebugSetting();
  auto withDefault = [](std::function<std::string(int)> named) {
    return [named = std::move(named)](int v) { return v == 0 ? std::string("Default") : named(v); };
  };
  // The extra value is 0, which stands for the default: 40 stages give a limit of 41 and the row
  // cycles 0 to 40. Without the asset the limit is 1 and the row stays at 0.
  t[Index(Id::StageNo)].MaxValue = static_cast<int>(_DataStage ? _DataStage->Order.size() : 0) + 1;
  t[Index(Id::StageNo)].GetText = withDefault(Number);
  t[Index(Id::PoseSet)].MaxValue = static_cast<int>(_DataGame ? _DataGame->Player.PoseSetColors.size() : 0) + 1;
  t[Index(Id::PoseSet)].GetText = withDefault(Number);
  t[Index(Id::NextCostumeNo)].MaxValue = static_cast<int>(_DataSkin ? _DataSkin->Costumes.size() : 0) + 1;
  t[Index(Id::NextCostumeNo)].GetText = [](int v) { return v == 0 ? std::string("OFF") : Number(v); };
  t[Index(Id::FaildAction)].GetText = Named({"ラグドール", "ノックバック", "コケる"});
  t[Index(Id::VideoTest)].GetText = Named({"OFF", "ポールダンスVer", "壁"});
  t[Index(Id::Cursor)].GetText = Named({"OFF", "〇", "指"});
  t[Index(Id::Language)].GetText = Named({"Default", "English", "Chinese"});
  OnValueObservable(Id::Money)
      .Subscribe([](int v) {
        // Setting the row back to 0 below notifies this same observer again; this test ends that
        // nested call.
        if (v <= 0) return;
        // Back to 0 at once, so that the next press steps to 1 again and adds another batch of
        // coins.
        SetValue(Id::Money, 0);
        if (auto* save = Instance::save()) save->Game().Coin += MoneyAdd;
      })
      .AddTo(*this);
  if (Engine::Button* b = _BtnFps.Get()) {
    // The listener is not tied to this component's life, so it holds a Ref and checks it instead
    // of capturing a bare pointer.
    b->onClick.AddListener([self = Engine::Ref<DevelopSystem>(*this)] {
      if (DevelopSystem* s = self.Get()) s->Toggle();
    });
  }
  if (Engine::Button* b = _BtnClose.Get()) {
    b->onClick.AddListener([self = Engine::Ref<DevelopSystem>(*this)] {
      if (DevelopSystem* s = self.Get(); s && s->IsOpen()) {
        // Only this button applies the diamond and costume rows. Closing by the label or by Back
        // goes straight to SetOpen(), and those rows keep their values for a later close here.
        s->OnClose();
        s->SetOpen(false);
      }
    });
  }
  // Taken last, as the baseline for IsChanged(). The table is static, so a value set before the
  // menu started counts as unchanged.
  for (size_t i = 0; i < kRows; ++i) _DefaultValues[i] = t[i].ValueStream->Value();
}

bool DevelopSystem::IsOpen() const {
  // Without a list object the menu counts as closed, and SetOpen() does nothing.
  const Engine::GameObject* ui = _UI.Get();
  return ui && ui->activeSelf();
}

void DevelopSystem::Toggle() { SetOpen(!IsOpen()); }

void DevelopSystem::SetOpen(bool open) {
  Engine::GameObject* ui = _UI.Get();
  // Opening an open list must stop here: it would store the menu's own cover as the state to
  // restore.
  if (!ui || open == IsOpen()) return;
  auto* game = Instance::game();
  // The menu sets the engine's time scale itself, past the time controller's priorities.
  if (open) {
    Engine::Time::SetTimeScale(0.0f);
    ui->SetActive(true);
    if (game) {
      // If the list reopens before the pending uncover has run, the stage is still covered by the
      // menu itself. The state stored at the first opening is then kept, or the stage would stay
      // covered for good.
      if (uncoverFrame_ < 0) coveredBefore_ = game->IsOverrideScene;
      game->IsOverrideScene = true;
    }
    uncoverFrame_ = -1;
    OnOpen();
  } else {
    // The scale becomes 1 whatever it was before opening.
    Engine::Time::SetTimeScale(1.0f);
    ui->SetActive(false);
    // The stage is uncovered a frame later: the click that closed the list must not also count as a
    // tap on the stage (the title's start) in the frame it arrives.
    uncoverFrame_ = Engine::Time::frameCount() + 1;
  }
}

void DevelopSystem::OnClose() {
  if (IsOn(Id::DiamondMax)) {
    // Switched off again as it is applied, so one switch-on fills the diamonds once.
    SetValue(Id::DiamondMax, 0);
    if (auto* game = Instance::game()) game->AddDiamond(game->DiamondMax, 0.0f);
  }
  // Unlike the diamond row, this one keeps its value, so each later press of the close button
  // writes the number again. At 0 the save is left alone.
  if (const int no = GetValue(Id::NextCostumeNo); no != 0) {
    if (auto* save = Instance::save()) save->Game().Skin.NextCostumeNo = no;
  }
}

void DevelopSystem::Press(ContentId id) {
  DebugSetting& row = _DebugSetting()[Index(id)];
  row.ValueStream->SetValue(row.Next(row.ValueStream->Value()));
}

bool DevelopSystem::IsChanged(ContentId id) const { return GetValue(id) != _DefaultValues[Index(id)]; }

void DevelopSystem::Update() {
  // After a close in frame 100 the stage stays covered through that frame and gets its earlier
  // state back in 101.
  if (uncoverFrame_ >= 0 && Engine::Time::frameCount() >= uncoverFrame_) {
    uncoverFrame_ = -1;
    if (auto* game = Instance::game()) game->IsOverrideScene = coveredBefore_;
  }
  // Back closes the open list, as the label's press does.
  if (IsOpen() && Engine::KeyBindings::Down(Engine::KeyAction::Back)) SetOpen(false);
  Engine::Text* fps = _TextFps.Get();
  Engine::Text* memory = _TextMemory.Get();
  if (IsOn(Id::Fps)) {
    ++_Frame;
    const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
    // The rate is an average over at least half a second of real time, so it goes on while game
    // time is stopped: 31 frames in 0.5 s show as 62.00.
    if (now - _OldTime >= Interval) {
      _FrameRate = static_cast<float>(_Frame) / (now - _OldTime);
      char buf[32];
      std::snprintf(buf, sizeof buf, "FPS:%.2f", _FrameRate);
      if (fps) fps->text = buf;
      _Frame = 0;
      _OldTime = now;
      // The allocator's own figures: in use, held but free, and everything it holds.
      const struct mallinfo2 m = mallinfo2();
      // The allocator counts directly mapped blocks (hblkhd) apart from its arena, so they are
      // added to both the used and the total figure. Used and free then sum to the total.
      const size_t reserved = m.arena + m.hblkhd;
      if (memory) {
        memory->text = "used : " + Megabytes(m.uordblks + m.hblkhd) + " MB\nreserved : " + Megabytes(m.fordblks) +
                       " MB\ntotal : " + Megabytes(reserved) + " MB";
      }
    }
    if (memory) memory->SetEnabled(true);
  } else if (fps && !fps->text.empty()) {
    // Emptying the text also closes this branch, so the labels are cleared once after the row is
    // switched off and not on every frame.
    fps->text.clear();
    if (memory) memory->SetEnabled(false);
  }
  if (Engine::Canvas* canvas = _Canvas.Get()) {
    Engine::Camera* main = Engine::Camera::main();
    // The main camera can change, so the canvas is pointed at the current one whenever the two
    // differ.
    if (main && canvas->worldCamera.Get() != static_cast<Engine::ICanvasCamera*>(main)) {
      canvas->worldCamera.Reset(main);
    }
    canvas->planeDistance = 0.5f;
  }
}

void DevelopSystem::OnGUI() {
  if (!IsOpen()) return;
  Engine::Draw2D& d = Engine::Draw2D::Get();
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  // Positions below are written for a 640 by 1136 layout and stretched separately in each
  // direction.
  const float sx = w / 640.0f, sy = h / 1136.0f;
  // The layout's y runs down from the top; the overlay's from the bottom.
  auto box = [&](float x, float y, float bw, float bh) {
    // At the layout's own size, the first row (y 150, height 60) gets a bottom edge of 1136 - 210
    // = 926.
    return Engine::Rect{x * sx, h - (y + bh) * sy, bw * sx, bh * sy};
  };
  // The smaller scale is used so that text fits both ways, with a floor of 8 for tiny windows.
  const int size = std::max(8, static_cast<int>(30 * std::min(sx, sy)));
  const Engine::Vector3 p = Engine::Input::mousePosition();
  auto& table = _DebugSetting();
  for (size_t i = 0; i < kRows; ++i) {
    const DebugSetting& row = table[i];
    if (row.Name.empty()) continue;
    // Rows are 60 apart from 150 down, so the fourteenth spans 930 to 990 and still fits the
    // layout's height.
    const float y = 150.0f + 60.0f * static_cast<float>(i);
    const Engine::Rect button = box(60, y, 500, 60);
    const Engine::Rect label = box(360, y, 500, 60);
    const bool inside = p.x >= button.x && p.x <= button.x + button.width && p.y >= button.y &&
                        p.y <= button.y + button.height;
    // The button: a panel with its name; the value is drawn over its right part.
    d.FillRect({button.x + 2, button.y + 2, button.width - 4, button.height - 4},
               inside && Engine::Input::GetMouseButton(0) ? Engine::Color(0.35f, 0.35f, 0.45f, 0.92f)
                                                          : Engine::Color(0.12f, 0.14f, 0.22f, 0.88f));
    d.Label(row.Name, {button.x + 12 * sx, button.y, button.width, button.height}, size, Engine::Color::White(),
            Engine::TextAnchor::MiddleLeft);
    const bool changed = IsChanged(static_cast<Id>(i));
    d.Label(row.GetText(row.ValueStream->Value()), label, size,
            changed ? Engine::Color(1.0f, 0.92f, 0.016f, 1.0f) : Engine::Color::White(), Engine::TextAnchor::MiddleLeft);
    // The release alone counts, wherever the button went down. The row's text is already drawn by
    // now, so the new value shows at the next draw.
    if (inside && Engine::Input::GetMouseButtonUp(0)) Press(static_cast<Id>(i));
  }
}

// An object removed in Awake() never started and must leave the time scale alone, which is what
// started_ tells.
void DevelopSystem::OnDestroy() {
  // A scene change with the list open must not leave the next scene frozen.
  if (started_ && IsOpen()) Engine::Time::SetTimeScale(1.0f);
}

}  // namespace Frostline::Develop
