/*
 * Polls the interactable state every frame but writes the label's alpha only when that state
 * flips, so an alpha set elsewhere in between stays until the next flip.
 */
#include "game/shell/ButtonChildLabel.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "game/shell/ButtonChildFollow.h"

namespace Frostline::Core::UI {

void ButtonChildLabel::Start() {
  _Button = ButtonChildFollow::FindButton(*this);
  if (!_Button && !_CanvasGroup) {
    Engine::Object::Destroy(this);
    return;
  }
  // Assumes the label starts opaque: if the button is already disabled, the first Update sees a
  // flip and dims it.
  isEnabled_ = true;
}

void ButtonChildLabel::Update() {
  auto* label = GetComponent<Engine::Label>();
  if (!label) return;
  const bool enabled = ButtonChildFollow::GroupOrButton(_CanvasGroup.Get(), _Button.Get());
  if (isEnabled_ && !enabled) {
    isEnabled_ = false;
    label->color.a = ButtonChildFollow::DisabledAlpha(_Button.Get());
  } else if (!isEnabled_ && enabled) {
    isEnabled_ = true;
    label->color.a = 1.0f;
  }
}

}  // namespace Frostline::Core::UI

FL_TYPE(Frostline::Core::UI::ButtonChildLabel)
