#pragma once
// A viewport showing part of a larger content rect, moved by dragging. Released content keeps its
// velocity and slows down (inertia); content dragged past its edges is pulled back (elastic) or stopped
// (clamped). Subclasses may override the drag handlers (call the base) to follow the gesture.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType : int32_t { Unrestricted = 0, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // defaults to this object's rect
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to settle back inside
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Ref<Scrollbar> horizontalScrollbar;
  Vector2 velocity{0.0f};  // content units per second

  UIEvent<Vector2> onValueChanged;  // normalized position
  UIEvent<PointerEventData&> onBeginDrag;
  UIEvent<PointerEventData&> onEndDrag;

  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity = Vector2(0.0f); }
  // 0 with the content's left edge at the viewport's, 1 with its right edge there.
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min{0.0f}, max{0.0f};
    Vector2 size() const { return max - min; }
  };
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void UpdateScrollbar();

  Bounds view_, content_;
  bool dragging_ = false;
  Vector2 pointerStart_{0.0f};
  Vector2 contentStart_{0.0f};
  Vector2 prevPosition_{0.0f};
  uint64_t scrollbarListener_ = 0;
  Ref<Scrollbar> listenedScrollbar_;
};

}  // namespace Engine
