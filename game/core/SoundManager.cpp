/*
 * Applies the save's effect and music switches to the sound system once its players are built.
 */
#include "game/core/SoundManager.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Manager {

void SoundManager::OnSetUp() {
  // Without a save manager the defaults stay: effects on, music at full volume.
  if (auto* save = Instance::save()) ApplyConfig(save->Config().IsSe, save->Config().IsBgm);
}

void SoundManager::ApplyConfig(bool isSe, bool isBgm) {
  SetSeEnabled(isSe);
  SetBgmEnabled(isBgm);
}

}  // namespace Frostline::App::Manager

namespace Frostline::Instance {
App::Manager::SoundManager* sound() {
  // An instance that is a plain SoundSystem gives nullptr here.
  return dynamic_cast<App::Manager::SoundManager*>(Core::SoundSystem::Instance());
}
}  // namespace Frostline::Instance

FL_TYPE(Frostline::App::Manager::SoundManager)
