#pragma once
// Keyboard and controller navigation of the screens: Confirm presses the focused button of the
// screen in front (Tab, Left and Right move the focus, drawn as a frame once a key was used); Back
// closes the popup or screen in front, pauses play, resumes a pause, and at the title asks whether
// to quit. The screens that go on with a tap anywhere (title, failure, bonus start) take Confirm
// with no button focused as their tap (ScreenConfirmed). Buttons are pressed through their own
// click event, so every guard and throttle a click passes through still holds.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
struct Rect;
}  // namespace Engine

namespace Frostline::Core::UI {
class UIBase;
}

namespace Frostline::App::Presenter {

class KeyNavigator : public Engine::Behaviour {
 public:
  // True in a frame in which Confirm stands for a tap on the open screen: no button has the focus.
  static bool ScreenConfirmed();

  // What the keys act on: the shop scene when it is up, else the screen in front.
  struct Scope {
    Engine::GameObject* root = nullptr;
    Core::UI::UIBase* screen = nullptr;
    bool tapAnywhere = false;  // the screen goes on with a tap anywhere
    bool adCard = false;       // a house-ad card: it takes every key, as it takes every tap
  };
  static Scope FindScope();
  // The scope's active, interactable buttons in reading order (top to bottom, left to right).
  static std::vector<Engine::Button*> Buttons(const Scope& scope);
  // The button Back presses in the scope, or null.
  static Engine::Button* BackButton(const Scope& scope, const std::vector<Engine::Button*>& buttons);
  // A button's rectangle in screen pixels.
  static Engine::Rect ScreenRect(const Engine::Button& button);

  Engine::Button* focus() const { return focus_.Get(); }

 protected:
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  void Back(const Scope& scope, const std::vector<Engine::Button*>& buttons);
  void AskQuit();

  Engine::Ref<Engine::Button> focus_;
  Engine::GameObject* focusScope_ = nullptr;  // compared only, never followed
  bool keyboard_ = false;  // a key moved the focus since the pointer was last used
  static inline bool buttonFocused_ = false;
};

}  // namespace Frostline::App::Presenter
