/*
 * Turns clicks on _Btn into changes of an on/off value. Start subscribes to the clicks, and each
 * click passes the opposite of the current value through Set, the same path outside callers use.
 */
#include "game/core/SwitchUI.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/ButtonExtension.h"

namespace Frostline::Utility {

void SwitchUI::Start() {
  Engine::Button* btn = _Btn.Get();
  if (!btn) return;
  Ext::ButtonExtension::ClickObservable(*btn)
      .Subscribe([this] {
        Set(!on_.Value());
        if (auto* sound = Instance::sound()) sound->PlaySe(App::Manager::SoundManager::Se::Decide);
      })
      .AddTo(*this);
}

void SwitchUI::Set(bool on) {
  if (Engine::Button* btn = _Btn.Get()) {
    if (auto* image = btn->GetComponent<Engine::Image>()) image->sprite = on ? _SpriteOn : _SpriteOff;
  }
  // Comes after the sprite change, so a subscriber of OnStream already finds the matching sprite.
  on_.SetValue(on);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::SwitchUI)
