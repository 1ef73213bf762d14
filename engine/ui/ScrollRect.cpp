/*
 * Moves a content rect inside a view rect by drag, leftover velocity, spring or scrollbar.
 * UpdateBounds measures both in the view's local space, CalculateOffset turns those boxes into the
 * correction that closes a gap at an edge, and SetContentAnchoredPosition applies a move and
 * measures again. The boxes are shared state, so they must be fresh before an offset is taken.
 * Drag handlers place the content directly, while LateUpdate runs the glide, samples drag
 * velocity, reports movement and refreshes the bar.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {

namespace {

// Critically damped spring towards target (a smooth, overshoot-free approach in `smoothTime`).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), so the distance left shrinks with elapsed time and a very long frame
  // lands near the target instead of flying past it.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

// Dragging past an edge moves less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // With a view of 200, a stretch of 100 gives about 43; the result nears 200 but never exceeds
  // it, and keeps the stretch's sign.
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::OnEnable() {
  if (Scrollbar* bar = horizontalScrollbar.Get()) {
    // Remembers the bar subscribed to, so OnDisable removes the listener from that one even if
    // horizontalScrollbar was reassigned meanwhile.
    listenedScrollbar_ = bar;
    scrollbarListener_ =
        bar->onValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
  }
}

void ScrollRect::OnDisable() {
  if (Scrollbar* bar = listenedScrollbar_.Get()) bar->onValueChanged.RemoveListener(scrollbarListener_);
  listenedScrollbar_ = nullptr;
  dragging_ = false;
  velocity = Vector2(0.0f);
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  // World corners are read below, so rect changes in the content and its ancestors must be applied
  // first.
  c->ForceUpdateRect();
  const Rect vr = view->rect();
  view_.min = Vector2(vr.x, vr.y);
  view_.max = view_.min + Vector2(vr.width, vr.height);
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  content_.min = content_.max = Vector2(view->InverseTransformPoint(corners[0]));
  for (int i = 1; i < 4; ++i) {
    const Vector2 p(view->InverseTransformPoint(corners[i]));
    content_.min = glm::min(content_.min, p);
    content_.max = glm::max(content_.max, p);
  }
  // Content smaller than the view is treated as view-sized around its pivot.
  const Vector2 extra = view_.size() - content_.size();
  // Content 60 wide in a view of 100 with pivot 0.5 has 40 extra and grows by 20 on both sides.
  for (int a = 0; a < 2; ++a) {
    if (extra[a] > 0) {
      content_.min[a] -= extra[a] * c->pivot[a];
      content_.max[a] += extra[a] * (1.0f - c->pivot[a]);
    }
  }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    // `delta` is a move not made yet. A view of 0..100 and content at 20..320 give -20. Padded
    // content is at least view-sized, so a gap can open at one edge at a time and the else-if
    // suffices.
    const float lo = content_.min[a] + delta[a], hi = content_.max[a] + delta[a];
    if (lo > view_.min[a]) {
      offset[a] = view_.min[a] - lo;
    } else if (hi < view_.max[a]) {
      offset[a] = view_.max[a] - hi;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p != c->anchoredPosition) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vector2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!isActiveAndEnabled() || !view || !content) return;
  UpdateBounds();
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.eventCamera(),
                                                                pointerStart_)) {
    return;
  }
  // Both start points stay fixed for the whole gesture; OnDrag works from the total pointer
  // travel, so rounding and edge corrections don't build up between events.
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
  onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!dragging_ || !isActiveAndEnabled() || !view || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.eventCamera(), local))
    return;
  UpdateBounds();
  Vector2 p = contentStart_ + (local - pointerStart_);
  // The bounds describe the current position, so the wanted one is passed as a difference from it.
  // Adding the offset stops the content exactly at the edge; elastic movement then gives part of
  // the stretch back.
  const Vector2 offset = CalculateOffset(p - content->anchoredPosition);
  p += offset;
  if (movementType == MovementType::Elastic) {
    for (int a = 0; a < 2; ++a) {
      if (offset[a] != 0.0f) p[a] -= RubberDelta(offset[a], view_.size()[a]);
    }
  }
  SetContentAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke(e);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2(0.0f));
  if (!dragging_ && dt > 0.0f && (offset != Vector2(0.0f) || velocity != Vector2(0.0f))) {
    Vector2 p = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity[a];
        p[a] = SmoothDamp(p[a], p[a] + offset[a], speed, elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
        // velocity of 1000 falls to 135 after one second, however many frames that took.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
        p[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Tests the proposed position before it is applied, so clamped content never shows past an
      // edge, and stops the axis that hit.
      const Vector2 o = CalculateOffset(p - c->anchoredPosition);
      p += o;
      for (int a = 0; a < 2; ++a) {
        if (o[a] != 0.0f) velocity[a] = 0.0f;
      }
    }
    SetContentAnchoredPosition(p);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    // Blends in the speed since the last LateUpdate, a fifth of it at dt 0.02, so one jerky frame
    // doesn't decide the glide after release. prevPosition_ must therefore be updated after this.
    const Vector2 fresh = (c->anchoredPosition - prevPosition_) / dt;
    velocity = glm::mix(velocity, fresh, std::min(1.0f, dt * 10.0f));
  }
  if (c->anchoredPosition != prevPosition_) {
    onValueChanged.Invoke(Vector2(horizontalNormalizedPosition(), 0.0f));
    prevPosition_ = c->anchoredPosition;
  }
  UpdateScrollbar();
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  const float hidden = content_.size().x - view_.size().x;
  if (hidden <= 0.0f) return view_.min.x > content_.min.x ? 1.0f : 0.0f;
  return (view_.min.x - content_.min.x) / hidden;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const float hidden = content_.size().x - view_.size().x;
  // For a view starting at 0 with 200 hidden, v 0.5 wants the content's left edge at -100.
  const float wantedMin = view_.min.x - v * hidden;
  const float delta = wantedMin - content_.min.x;
  if (std::abs(delta) > 0.001f) {
    Vector2 p = c->anchoredPosition;
    p.x += delta;
    SetContentAnchoredPosition(p);
    velocity.x = 0.0f;
  }
}

void ScrollRect::UpdateScrollbar() {
  Scrollbar* bar = horizontalScrollbar.Get();
  if (!bar) return;
  if (content_.size().x > 0.0f) {
    bar->SetSize(glm::clamp((view_.size().x - std::abs(CalculateOffset(Vector2(0.0f)).x)) / content_.size().x,
                            0.0f, 1.0f));
  }
  // Notifying here would call back into SetHorizontalNormalizedPosition through the listener,
  // which can move the content and zero its velocity mid-glide.
  bar->SetValueWithoutNotify(horizontalNormalizedPosition());
}

}  // namespace Engine
