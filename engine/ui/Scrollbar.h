#pragma once
// A handle sliding along a track: value 0..1 is its position, size 0..1 its share of the track.
// Dragging the handle (or pressing the track) changes the value.

#include <cstdint>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction : int32_t { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void UpdateVisuals();

 private:
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& e);

  float value_ = 0.0f;
  float size_ = 0.2f;
  float offset_ = 0.0f;
};

}  // namespace Engine
