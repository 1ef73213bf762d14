/*
 * Carries one boolean between the save's config and a switch. Start puts the saved value into the
 * switch before subscribing, and Apply takes later values back to the save and the sound manager.
 */
#include "game/shell/SoundConfigSwitch.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Presenter {

void SoundConfigSwitch::Start() {
  Utility::SwitchUI* sw = _Switch.Get();
  if (!sw) return;
  if (auto* save = Instance::save()) sw->Set(_IsBgm ? save->Config().IsBgm : save->Config().IsSe);
  sw->OnStream().Subscribe([this](bool on) { Apply(on); }).AddTo(*this);
}

void SoundConfigSwitch::Apply(bool on) {
  auto* save = Instance::save();
  if (!save) return;
  auto& config = save->Config();
  // A reference, so the assignment below changes the config itself before Save runs.
  bool& value = _IsBgm ? config.IsBgm : config.IsSe;
  // The subscription's first value is the one just read from the save.
  if (value == on) return;
  value = on;
  save->Save();
  if (auto* sound = Instance::sound()) sound->ApplyConfig(config.IsSe, config.IsBgm);
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::SoundConfigSwitch)
