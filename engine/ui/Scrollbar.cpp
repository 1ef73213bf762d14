/*
 * Keeps a clamped value and size and shows them through the handle's anchors on its parent, the
 * track. Pointer input runs the other way: UpdateDrag turns a position on the track into a value,
 * and Set redraws the handle before telling listeners.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Scrollbar::Set(float v, bool notify) {
  v = glm::clamp(v, 0.0f, 1.0f);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetSize(float s) {
  size_ = glm::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  const int a = axis();
  const float v = reversed() ? 1.0f - value_ : value_;
  // Value 0.5 with size 0.2 spans anchors 0.4 to 0.6; scaling by 1 - size_ keeps the handle inside
  // the track.
  const float lo = v * (1.0f - size_);
  h->anchorMin[a] = lo;
  h->anchorMax[a] = lo + size_;
  h->ApplyLayout();  // layout is change-driven: a bare field write would not be seen
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  offset_ = 0.0f;
  RectTransform* h = handleRect.Get();
  Vector2 local;
  if (h && RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, e.eventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, e.eventCamera(), local)) {
    const Rect r = h->rect();
    // Keeps the distance from the handle's centre to the grab point, so the handle doesn't jump
    // when dragged.
    offset_ = local[axis()] - (axis() == 0 ? r.x + r.width * 0.5f : r.y + r.height * 0.5f);
  } else {
    UpdateDrag(e);
  }
  Selectable::OnPointerDown(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnDrag(PointerEventData& e) {
  if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* h = handleRect.Get();
  auto* track = h ? dynamic_cast<RectTransform*>(h->parent()) : rectTransform();
  if (!track) return;
  const int a = axis();
  const Rect r = track->rect();
  const float length = a == 0 ? r.width : r.height;
  const float travel = length * (1.0f - size_);
  // A handle filling the track has nowhere to go, and travel is the divisor below.
  if (travel <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, e.eventCamera(), local))
    return;
  const float start = (a == 0 ? r.x : r.y) + length * size_ * 0.5f;
  float v = (local[a] - offset_ - start) / travel;
  if (reversed()) v = 1.0f - v;
  SetValue(v);
}

}  // namespace Engine
