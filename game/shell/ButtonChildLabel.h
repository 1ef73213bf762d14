#pragma once
// Makes a styled label on a button's child follow the button (or the optional canvas group):
// alpha 1 while interactable, the button's disabled alpha otherwise.
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Frostline::Core::UI {

class ButtonChildLabel : public Engine::Behaviour {
 public:
  FL_FIELDS(_CanvasGroup)
  Engine::Ref<Engine::CanvasGroup> _CanvasGroup;

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Button> _Button;
  bool isEnabled_ = true;
};

}  // namespace Frostline::Core::UI
