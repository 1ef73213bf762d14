#pragma once
// The pose slider's presenter: the bar widget and screen drags write the controller's slider value.
// A finger on the widget drives it directly; a finger anywhere else drags the value vertically
// (downward raises it) in units of a 640-wide reference screen. On a desktop the mouse wheel and the
// up / down arrow keys move the value through the same path as a screen drag, and so do a game
// controller's d-pad, left stick and triggers.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/core/data/DataGame.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Transform;
}  // namespace Engine

namespace Frostline::Touch {
class DragScreen;
}

namespace Frostline::App::Presenter {

class SliderColor : public Engine::Behaviour {
  FL_FIELDS(_DataGame, _Cursor, _SliderColor)

  // Who is driving the value.
  enum class OperationType : int32_t { None = 0, Slider = 1, ReservedScreen = 2, Screen = 3 };

  // Slider value per reference unit of vertical screen travel.
  static constexpr float DragRate = 0.007f;
  // Width of the reference screen the drag is measured on.
  static constexpr float ReferenceWidth = 640.0f;
  // Reference units one wheel notch stands for.
  static constexpr float WheelUnits = 20.0f;
  // Reference units a second a fully deflected stick or trigger drags: the whole bar in half a second.
  static constexpr float PadUnitsPerSecond = 1.0f / DragRate / 0.5f;
  // Stick and trigger readings up to this are rest.
  static constexpr float PadDeadZone = 0.2f;
  // Reference units of drag (positive: down the bar) for `seconds` of a stick deflected `stickUp`
  // (-1..1, up positive) and triggers pulled `triggerUp` / `triggerDown` (0..1).
  static float PadTravel(float stickUp, float triggerUp, float triggerDown, float seconds);

  std::shared_ptr<const Data::DataGame> _DataGame;
  Engine::Ref<Engine::Transform> _Cursor;
  std::vector<Engine::Ref<Engine::Image>> _SliderColor;

  OperationType operation() const { return operation_; }
  float value() const { return value_; }
  std::optional<float> reservedValue() const { return reserved_; }
  float rate() const { return rate_; }
  // Alpha of the panel's own group (1 shown, 0 hidden).
  float alpha() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateCursor();
  void HideCursor();
  void UpdateRate();
  void OnWidgetPress();
  void OnWidgetRelease();
  void OnWidgetValue(float v);
  void OnScreenDrag(const Engine::Vector3& screen);
  void OnScreenDragEnd();
  // Input reaches the value only in play, with no interface operation and the bar shown.
  bool AcceptsInput() const;
  // Writes a new value to the controller and the widget.
  void Apply(float v);
  void SetVisible(bool visible);
  void PollDesktop();
  void WatchSkater();

  Engine::Ref<Engine::Slider> slider_;
  Engine::Ref<Engine::CanvasGroup> group_;
  Engine::Ref<Engine::CanvasGroup> cursorGroup_;
  Engine::Ref<Engine::Canvas> canvas_;
  Engine::Ref<Engine::RectTransform> panel_;
  uint64_t valueListener_ = 0;
  uint64_t downListener_ = 0;
  uint64_t upListener_ = 0;

  OperationType operation_ = OperationType::None;
  float value_ = 0.5f;
  std::optional<float> reserved_;
  std::optional<Engine::Vector3> lastTouch_;
  float rate_ = 1.0f;
  Engine::Vector2 cursorPosition_{0.0f};
  bool hidden_ = false;
  bool watchingSkater_ = false;
};

}  // namespace Frostline::App::Presenter
