/*
 * Tracks whether a control is pressed and tints its graphic to match. Enabling, disabling and
 * pointer events each end in UpdateTint, which picks the colour from the pressed flag and the
 * interactable state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Content may add the graphic after the selectable.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::Combined(*gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}

void Selectable::OnDisable() {
  // A control disabled while held may get no pointer-up, so the press is dropped here.
  pressed_ = false;
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // Disabled is tested first, so it wins over a press still held.
  const Color c = !IsInteractable() ? colors.disabledColor
                  : pressed_        ? colors.pressedColor
                                    : colors.normalColor;
  g->SetTint(c * colors.colorMultiplier);
}

}  // namespace Engine
