/*
 * Start finds the button and watches Condition; Apply changes the image's alpha only when the
 * enabled state flips.
 */
#include "game/shell/ButtonChildImage.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Image.h"
#include "game/shell/ButtonChildFollow.h"

namespace Frostline::Core::UI {

void ButtonChildImage::Start() {
  _Button = ButtonChildFollow::FindButton(*this);
  if (!_Button) {
    // With no button above it there is nothing to follow, so the component removes itself.
    Engine::Object::Destroy(this);
    return;
  }
  // Set before subscribing, so that a first value of false counts as a change and dims the image.
  isEnabled_ = true;
  Engine::Rx::EveryValueChanged(*this, [this] {
    return Condition();
  }).Subscribe([this](bool enabled) {
      Apply(enabled);
    }).AddTo(*this);
}

bool ButtonChildImage::Condition() const {
  const Engine::Button* b = _Button.Get();
  if (!b || !b->interactable) return false;
  const Engine::CanvasGroup* group = _CanvasGroup.Get();
  return !group || group->interactable;
}

void ButtonChildImage::Apply(bool enabled) {
  auto* image = GetComponent<Engine::Image>();
  if (!image) return;
  if (isEnabled_ && !enabled) {
    isEnabled_ = false;
    // A negative _DisableAlpha means the button's own disabled alpha; zero is a real value and
    // hides the image.
    image->color.a = _DisableAlpha >= 0.0f ? _DisableAlpha : ButtonChildFollow::DisabledAlpha(_Button.Get());
  } else if (!isEnabled_ && enabled) {
    isEnabled_ = true;
    image->color.a = 1.0f;
  }
}

}  // namespace Frostline::Core::UI

FL_TYPE(Frostline::Core::UI::ButtonChildImage)
