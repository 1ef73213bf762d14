/*
 * Lengthens a header bar on tall screens by the top safe-area margin. Awake runs the inherited
 * Adapt, which calls Apply; Apply takes off what it added last time before adding the new amounts,
 * so repeated runs do not pile up.
 */
#include "game/core/adjuster/HeaderSetter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/adjuster/SafeAreaMargins.h"

namespace Frostline::Utility::Adjuster {

int HeaderSetter::SafeAreaMarginHeader() const { return SafeAreaMargins::Header(); }
int HeaderSetter::SafeAreaMarginFooter() const { return SafeAreaMargins::Footer(); }

void HeaderSetter::Awake() { Adapt(); }

void HeaderSetter::Apply() {
  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rt) return;
  Engine::Vector2 size{0.0f}, pos{0.0f};
  if (ScreenUtility::IsVerticallyLong()) {
    const auto h = static_cast<float>(SafeAreaMarginHeader());
    size.y = h;
    // Moving down by half the growth keeps a centred pivot's top edge in place: h = 80 gives 80
    // more height and a shift of -40.
    pos.y = -h * 0.5f;
  }
  rt->SetSizeDelta(rt->sizeDelta - appliedSize_ + size);
  rt->SetAnchoredPosition(rt->anchoredPosition - appliedPos_ + pos);
  appliedSize_ = size;
  appliedPos_ = pos;
}

}  // namespace Frostline::Utility::Adjuster

FL_TYPE(Frostline::Utility::Adjuster::HeaderSetter)
