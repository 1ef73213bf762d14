#pragma once
// Makes an image on a button's child follow the button: alpha 1 while the button (and the optional
// canvas group) is interactable, the disabled alpha otherwise. Only the alpha channel changes.
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Frostline::Core::UI {

class ButtonChildImage : public Engine::Behaviour {
 public:
  FL_FIELDS(_DisableAlpha, _CanvasGroup)
  float _DisableAlpha = -1.0f;  // below 0: the alpha of the button's disabled colour
  Engine::Ref<Engine::CanvasGroup> _CanvasGroup;

  Engine::Button* button() const { return _Button.Get(); }

 protected:
  void Start() override;

 private:
  bool Condition() const;
  void Apply(bool enabled);

  Engine::Ref<Engine::Button> _Button;
  bool isEnabled_ = true;
};

}  // namespace Frostline::Core::UI
