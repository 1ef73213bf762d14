#include "game/core/adjuster/SafeAreaSetter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/adjuster/SafeAreaMargins.h"

namespace Frostline::Utility::Adjuster {

int SafeAreaSetter::SafeAreaMarginHeader() const { return SafeAreaMargins::Header(); }
int SafeAreaSetter::SafeAreaMarginFooter() const { return SafeAreaMargins::Footer(); }

void SafeAreaSetter::Awake() { Adapt(); }

void SafeAreaSetter::Apply() {
  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rt) return;
  // Undo the last adaptation first, so the side test below sees the element where it was placed.
  const Engine::Vector2 placedPos = rt->anchoredPosition - appliedPos_;
  Engine::Vector2 size{0.0f}, pos{0.0f};
  if (ScreenUtility::IsVerticallyLong()) {
    const auto t = static_cast<float>(SafeAreaMarginHeader());
    const auto b = static_cast<float>(SafeAreaMarginFooter());
    if (_IsScaling) {
      // Shrink by both margins and shift so the bottom edge rises by b and the top edge drops by
      // t, whatever the pivot (a centred pivot moves by (b - t) / 2).
      size.y = -(t + b);
      pos.y = b - rt->pivot.y * (t + b);
    } else {
      // An element anchored to an edge belongs to that edge's half; a centred one goes by where
      // it stands. (In Awake the canvas may not have its size yet, so the side is not read off a
      // local position that depends on it.)
      const float anchorMid = (rt->anchorMin.y + rt->anchorMax.y) * 0.5f;
      const float y = anchorMid != 0.5f ? anchorMid - 0.5f
                                         : placedPos.y + (0.5f - rt->pivot.y) * rt->rect().height;
      if (y > 0.0f)
        pos.y = -t;
      else if (y < 0.0f)
        pos.y = b;
    }
  }
  rt->SetSizeDelta(rt->sizeDelta - appliedSize_ + size);
  rt->SetAnchoredPosition(placedPos + pos);
  appliedSize_ = size;
  appliedPos_ = pos;
}

}  // namespace Frostline::Utility::Adjuster

FL_TYPE(Frostline::Utility::Adjuster::SafeAreaSetter)
