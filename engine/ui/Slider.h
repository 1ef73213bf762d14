#pragma once
// A value between min and max shown by a fill rect and a handle rect. A press on the track jumps the
// value to the press point (a press on the handle keeps the handle's offset under the finger) and
// dragging moves it; onValueChanged fires on every change, before other handlers hear of the press.

#include <cstdint>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction : int32_t { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  // Moves the fill and handle anchors to the value.
  void UpdateVisuals();

 protected:
  void OnEnable() override;

 private:
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  RectTransform* clickRect() const;
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& e);

  float value_ = 0.0f;
  Vector2 offset_{0.0f};
};

}  // namespace Engine
