#include "game/core/SoundManager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/SaveManager.h"

namespace Frostline::App::Manager {

void SoundManager::Awake() {
  if (instance_ && instance_.Get() != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  instance_ = this;
  SoundSystem::Awake();
  if (auto* save = Engine::FindObjectOfType<SaveManager>()) {
    ApplyConfig(save->Config().IsSe, save->Config().IsBgm);
  }
}

void SoundManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void SoundManager::ApplyConfig(bool isSe, bool isBgm) {
  SetSeEnabled(isSe);
  SetBgmEnabled(isBgm);
}

}  // namespace Frostline::App::Manager

FL_TYPE(Frostline::App::Manager::SoundManager)
