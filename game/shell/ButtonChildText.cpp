/*
 * Follows the button or canvas group by polling, and on each flip sets the text's alpha and
 * switches its outline, if it has one, on or off.
 */
#include "game/shell/ButtonChildText.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/shell/ButtonChildFollow.h"

namespace Frostline::Core::UI {

void ButtonChildText::Start() {
  _Button = ButtonChildFollow::FindButton(*this);
  // Either source is enough; with neither there is nothing to follow, so the component removes
  // itself.
  if (!_Button && !_CanvasGroup) {
    Engine::Object::Destroy(this);
    return;
  }
  isEnabled_ = true;
}

void ButtonChildText::Update() {
  auto* text = GetComponent<Engine::Text>();
  if (!text) return;
  const bool enabled = ButtonChildFollow::GroupOrButton(_CanvasGroup.Get(), _Button.Get());
  // Acting only on a flip leaves the outline's own enabled state alone in between.
  if (isEnabled_ && !enabled) {
    isEnabled_ = false;
    text->color.a = ButtonChildFollow::DisabledAlpha(_Button.Get());
    if (auto* outline = GetComponent<Engine::Outline>()) outline->SetEnabled(false);
  } else if (!isEnabled_ && enabled) {
    isEnabled_ = true;
    text->color.a = 1.0f;
    if (auto* outline = GetComponent<Engine::Outline>()) outline->SetEnabled(true);
  }
}

}  // namespace Frostline::Core::UI

FL_TYPE(Frostline::Core::UI::ButtonChildText)
