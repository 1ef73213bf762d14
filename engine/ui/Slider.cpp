/*
 * Turns presses and drags into a clamped value and shows it by moving the anchors of the fill and
 * handle rects. Pointer input goes from UpdateDrag through SetNormalizedValue to Set, the one
 * place that assigns value_. Axis and direction are applied twice, once when reading the pointer
 * and once when placing the anchors, and the two must agree.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace Engine {

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return glm::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * v); }

// Stores the value before it redraws and notifies, so listeners read the new one; an unchanged
// value does neither.
void Slider::Set(float v, bool notify) {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = glm::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  // Set returns early when the value is already valid, so the first placement needs its own call.
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // At 0.25 reversed, n is 0.75 and the fill spans 0.75 to 1.
    fill->anchorMin[a] = reversed() ? n : 0.0f;
    fill->anchorMax[a] = reversed() ? 1.0f : n;
    fill->ApplyLayout();  // layout is change-driven: a bare field write would not be seen
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin[a] = n;
    handle->anchorMax[a] = n;
    handle->ApplyLayout();
  }
}

RectTransform* Slider::clickRect() const {
  // Anchors are fractions of the parent, so the pointer is measured against that same rect.
  if (RectTransform* h = handleRect.Get()) {
    if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
  }
  if (RectTransform* f = fillRect.Get()) {
    if (auto* p = dynamic_cast<RectTransform*>(f->parent())) return p;
  }
  return rectTransform();
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Cleared so that a track press centres on the pointer.
  offset_ = Vector2(0.0f);
  RectTransform* handle = handleRect.Get();
  Vector2 local;
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.eventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.eventCamera(), local)) {
    // Pressing the handle grabs it where it is; the value does not jump.
    const Rect r = handle->rect();
    offset_ = local - Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  } else {
    UpdateDrag(e);
  }
  Selectable::OnPointerDown(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = clickRect();
  if (!area) return;
  const int a = axis();
  const Rect r = area->rect();
  const float length = a == 0 ? r.width : r.height;
  if (length <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.eventCamera(), local))
    return;
  const float start = a == 0 ? r.x : r.y;
  // With start -100, length 200 and a local 50, n is 0.75, or 0.25 once reversed.
  float n = glm::clamp((local[a] - offset_[a] - start) / length, 0.0f, 1.0f);
  if (reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

}  // namespace Engine
