#pragma once
// Binds an on/off switch to one of the save's sound switches (music or effects): the switch shows
// the saved value when it first runs, and each flip is written to the save and applied to the
// sound manager at once, so the music goes quiet (or the effects stop) while the player watches.
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SwitchUI.h"

namespace Frostline::App::Presenter {

class SoundConfigSwitch : public Engine::Behaviour {
 public:
  FL_FIELDS(_Switch, _IsBgm)
  Engine::Ref<Utility::SwitchUI> _Switch;
  bool _IsBgm = false;  // the music switch; false: the effects switch

 protected:
  void Start() override;

 private:
  void Apply(bool on);
};

}  // namespace Frostline::App::Presenter
