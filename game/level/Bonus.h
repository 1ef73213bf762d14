#pragma once
// The bonus stage's start screen: the gift box of the costume being worked towards, the diamond
// gauge and the try-it button. The button only arms the run (BonusWait): the run itself starts with
// the next touch that goes down while no interface control holds the finger, and a prompt says so
// until then. Meanwhile the start screen fades, the box and the gauge move to their places at the top for the run. In ordinary mode
// the screen does nothing.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/shell/UIBase.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Frostline::App::Presenter {

class PresentGauge;

class Bonus : public Core::UI::UIBase {
 public:
  Engine::Ref<Engine::Button> _BtnTryIt;
  Engine::Ref<PresentGauge> _PresentGauge;
  Engine::Ref<Engine::CanvasGroup> _StartScreen;
  Engine::Ref<Engine::RectTransform> _SetRoot;
  Engine::Ref<Engine::RectTransform> _PresentBox;
  Engine::Ref<Engine::RectTransform> _MovePos;
  Engine::Vector2 _PresentBoxMovePos{0.0f, 0.0f};
  Engine::Vector3 _PresentBoxMoveScale{1.0f, 1.0f, 1.0f};
  // "Tap to start": shown from the try-it click until the touch that starts the run.
  Engine::Ref<Engine::RectTransform> _TapPrompt;
  FL_FIELDS(_BtnTryIt, _PresentGauge, _StartScreen, _SetRoot, _PresentBox, _MovePos, _PresentBoxMovePos,
            _PresentBoxMoveScale, _TapPrompt)

  // Seconds of the start screen's fade and of the moves that follow it.
  static constexpr float FadeSec = 0.3f;
  static constexpr float MoveSec = 0.5f;

  bool IsBonusMode() const { return bonus_; }

 protected:
  void Start() override;
  // A full-screen screen: no popup dimmer behind it.
  bool IsEnableBg() const override { return false; }

 private:
  void OnWait();
  void MoveAside();
  void ShowTapPrompt(bool on);

  Engine::Ref<Engine::Animator> anim_;
  float readyAt_ = 0.0f;  // unscaled time at which the screen's opening fade ends
  bool bonus_ = false;
};

}  // namespace Frostline::App::Presenter
