#pragma once
// An on/off button (a sound switch): each click flips it, shows the matching sprite and plays the
// decide sound.

#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Button.h"

namespace Frostline::Utility {

class SwitchUI : public Engine::Behaviour {
 public:
  FL_FIELDS(_Btn, _SpriteOn, _SpriteOff)
  Engine::Ref<Engine::Button> _Btn;
  std::string _SpriteOn;
  std::string _SpriteOff;

  // The switch's value, false at the start.
  Engine::Observable<bool> OnStream() const { return on_.AsObservable(); }
  bool IsOn() const { return on_.Value(); }
  // Shows the sprite for `on` and sets the value.
  void Set(bool on);

 protected:
  void Start() override;

 private:
  Engine::ReactiveProperty<bool> on_{false};
};

}  // namespace Frostline::Utility
