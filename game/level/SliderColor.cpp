#include "game/level/SliderColor.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyBindings.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "game/actor/DragScreen.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"
#include "game/shell/UIManager.h"

FL_TYPE(Frostline::App::Presenter::SliderColor)

namespace Frostline::App::Presenter {

using namespace Engine;

namespace {

// True while a finger holds an interface control that owns the touch.
bool InterfaceOperating() {
  const Manager::UIManager* ui = Instance::ui();
  return ui && ui->IsOperation();
}

// Centre of each pose's stretch of the bar (A at 0, B at 0.5, C at 1).
float PoseCentre(int pose) { return std::clamp(pose, 0, 2) * 0.5f; }
int PoseIndexOf(float v) { return v <= 0.25f ? 0 : (v <= 0.75f ? 1 : 2); }

}  // namespace

float SliderColor::alpha() const {
  const CanvasGroup* g = group_.Get();
  return g ? g->alpha : 1.0f;
}

void SliderColor::Start() {
  slider_ = GetComponentInChildren<Slider>();
  group_ = GetComponent<CanvasGroup>();
  if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
  if (Transform* cursor = _Cursor.Get()) cursorGroup_ = cursor->GetComponent<CanvasGroup>();
  canvas_ = GetComponentInParent<Canvas>();
  panel_ = dynamic_cast<RectTransform*>(transform());
  UpdateRate();

  Manager::GameController* game = Instance::game();
  if (_DataGame && game) {
    const auto& sets = _DataGame->Player.PoseSetColors;
    if (game->PoseSet >= 0 && game->PoseSet < static_cast<int>(sets.size())) {
      const auto& colors = sets[static_cast<size_t>(game->PoseSet)].Array;
      for (size_t i = 0; i < colors.size() && i < _SliderColor.size(); ++i) {
        if (Image* img = _SliderColor[i].Get()) img->color = colors[i];
      }
    }
  }
  HideCursor();

  if (Slider* s = slider_.Get()) {
    s->SetValueWithoutNotify(value_);
    valueListener_ = s->onValueChanged.AddListener([this](float v) { OnWidgetValue(v); });
    EventTrigger& trigger = EventTrigger::On(*s->gameObject());
    downListener_ =
        trigger.AddListener(EventTriggerType::PointerDown, [this](PointerEventData&) { OnWidgetPress(); });
    upListener_ =
        trigger.AddListener(EventTriggerType::PointerUp, [this](PointerEventData&) { OnWidgetRelease(); });
  }

  Touch::DragScreen* drag = GetComponent<Touch::DragScreen>();
  if (!drag) drag = GetComponentInParent<Touch::DragScreen>();
  if (!drag) drag = FindObjectOfType<Touch::DragScreen>();
  if (drag) {
    drag->OnDragStart()
        .Merge(drag->OnDrag())
        .Where([this](const Vector3&) { return AcceptsInput() && operation_ != OperationType::Slider; })
        .Subscribe([this](const Vector3& p) { OnScreenDrag(p); })
        .AddTo(*this);
    drag->OnDragEnd().Subscribe([this] { OnScreenDragEnd(); }).AddTo(*this);
  }

  if (game) {
    game->OnStatusObservable()
        .Subscribe([this, game](GameStatus s) {
          SetVisible(s == GameStatus::Init || s == GameStatus::BonusWait || game->IsPlayable());
          WatchSkater();
        })
        .AddTo(*this);
  }
}

void SliderColor::WatchSkater() {
  // The skater may be built after the interface: look again on each status change until found.
  if (watchingSkater_) return;
  Engine::GameObject* player = Def::Player();
  auto* hub = player ? player->GetComponent<Game::Actor::Provider>() : nullptr;
  if (!hub) return;
  watchingSkater_ = true;
  hub->OnActionObservable()
      .Where([](Game::Actor::Action a) { return a == Game::Actor::Action::GoalJump; })
      .Subscribe([this] { SetVisible(false); })
      .AddTo(*this);
}

void SliderColor::OnDestroy() {
  if (Slider* s = slider_.Get()) {
    s->onValueChanged.RemoveListener(valueListener_);
    if (auto* trigger = s->GetComponent<EventTrigger>()) {
      trigger->RemoveListener(downListener_);
      trigger->RemoveListener(upListener_);
    }
  }
}

bool SliderColor::AcceptsInput() const {
  const Manager::GameController* game = Instance::game();
  return game && game->IsPlayable() && !InterfaceOperating() && !hidden_;
}

void SliderColor::Apply(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  if (Manager::GameController* game = Instance::game()) game->SetSlider(value_);
  if (Slider* s = slider_.Get()) s->SetValueWithoutNotify(value_);
}

void SliderColor::UpdateCursor() {
  Transform* cursor = _Cursor.Get();
  RectTransform* panel = panel_.Get();
  if (!cursor || !panel || !cursor->gameObject()->activeSelf()) return;
  const Canvas* canvas = canvas_.Get();
  const Vector3 pointer = Input::mousePosition();
  Vector2 local;
  if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
          *panel, Vector2(pointer.x, pointer.y), canvas ? canvas->eventCamera() : nullptr, local)) {
    cursorPosition_ = local;
    cursor->SetLocalPosition(Vector3(local.x, local.y, 0.0f));
  }
  if (CanvasGroup* g = cursorGroup_.Get()) g->alpha = 1.0f;
}

void SliderColor::HideCursor() {
  if (CanvasGroup* g = cursorGroup_.Get()) g->alpha = 0.0f;
}

void SliderColor::OnWidgetPress() {
  operation_ = OperationType::Slider;
  if (reserved_) {
    const float v = *reserved_;
    reserved_.reset();
    value_ = v;
    if (Manager::GameController* game = Instance::game()) game->SetSlider(v);
    UpdateCursor();
  }
}

void SliderColor::OnWidgetRelease() {
  operation_ = OperationType::None;
  reserved_.reset();
  HideCursor();
}

void SliderColor::OnWidgetValue(float v) {
  const Manager::GameController* game = Instance::game();
  if (!game || !game->IsPlayable() || hidden_) return;
  if (operation_ == OperationType::Slider) {
    value_ = v;
    Instance::game()->SetSlider(v);
    UpdateCursor();
  } else {
    // The widget moves its handle before it reports the press: keep the value for the press.
    reserved_ = v;
  }
}

void SliderColor::UpdateRate() {
  // Reference units per screen pixel: the canvas's own scale, which a letterboxed canvas takes
  // from the window's height when the window is wider than the reference.
  if (const Canvas* canvas = canvas_.Get()) {
    if (const float scale = canvas->effectiveScaleFactor(); scale > 0.0f) {
      rate_ = 1.0f / scale;
      return;
    }
  }
  if (Screen::width() > 0) rate_ = ReferenceWidth / static_cast<float>(Screen::width());
}

void SliderColor::OnScreenDrag(const Vector3& screen) {
  if (operation_ == OperationType::None) {
    // A new touch: the screen may have changed size since the last one (a desktop window).
    UpdateRate();
    operation_ = OperationType::ReservedScreen;
    return;
  }
  const Vector3 p = screen * rate_;
  operation_ = OperationType::Screen;
  if (!lastTouch_) lastTouch_ = p;
  Apply(value_ + (lastTouch_->y - p.y) * DragRate);
  lastTouch_ = p;
  UpdateCursor();
}

void SliderColor::OnScreenDragEnd() {
  lastTouch_.reset();
  operation_ = OperationType::None;
  reserved_.reset();
  HideCursor();
}

void SliderColor::SetVisible(bool visible) {
  hidden_ = !visible;
  if (CanvasGroup* g = group_.Get()) {
    g->alpha = visible ? 1.0f : 0.0f;
    g->blocksRaycasts = visible;
  }
}

void SliderColor::Update() { PollDesktop(); }

void SliderColor::PollDesktop() {
  if (operation_ == OperationType::Slider || !AcceptsInput()) return;
  // Wheel away from the player moves the handle up the bar, towards A, as a drag upwards would.
  const float wheel = Input::mouseScrollDelta();
  if (wheel != 0.0f) Apply(value_ - wheel * WheelUnits * DragRate);
  // The pose keys (arrows, a controller's d-pad) step to the centre of the next pose up or down.
  if (KeyBindings::Down(KeyAction::PoseDown)) Apply(PoseCentre(PoseIndexOf(value_) + 1));
  if (KeyBindings::Down(KeyAction::PoseUp)) Apply(PoseCentre(PoseIndexOf(value_) - 1));
  // A controller's stick or triggers drag the handle for as long as they are held. Real time: a slow
  // motion is the moment to choose, so it must not slow the choosing.
  const float pad = PadTravel(Input::GetAxis(InputAxis::PadLeftY), Input::GetAxis(InputAxis::PadTriggerLeft),
                              Input::GetAxis(InputAxis::PadTriggerRight), Time::unscaledDeltaTime());
  if (pad != 0.0f) Apply(value_ + pad * DragRate);
}

float SliderColor::PadTravel(float stickUp, float triggerUp, float triggerDown, float seconds) {
  // Past the dead zone the deflection grows from 0 to 1, so a resting stick that reads a little
  // off centre moves nothing.
  auto live = [](float v) {
    const float a = std::abs(v);
    return a <= PadDeadZone ? 0.0f : std::copysign((std::min(a, 1.0f) - PadDeadZone) / (1.0f - PadDeadZone), v);
  };
  const float up = std::clamp(live(stickUp) + live(triggerUp) - live(triggerDown), -1.0f, 1.0f);
  // Up the bar is towards 0, as a finger moving up.
  return -up * PadUnitsPerSecond * seconds;
}

}  // namespace Frostline::App::Presenter
