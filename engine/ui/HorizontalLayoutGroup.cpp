/*
 * Arranges children in two walks: the first counts them and sums their widths, the second writes
 * anchors, size and position from left to right. Both walks and preferredWidth share one filter,
 * so they agree on which children take up room.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
template <class Fn>
void ForEachLaidOutChild(const Transform& t, Fn&& fn) {
  for (Transform* child : t.children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    // Tests the child's own flag, so a row under an inactive parent can still be measured.
    if (rt && child->gameObject()->activeSelf()) fn(*rt);
  }
}
}  // namespace

float HorizontalLayoutGroup::preferredWidth() const {
  float total = padding.left + padding.right;
  int n = 0;
  ForEachLaidOutChild(*transform(), [&](RectTransform& rt) {
    total += rt.size().x;
    ++n;
  });
  return total + (n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  const Rect r = self->rect();
  const float availW = r.width - padding.left - padding.right;
  const float availH = r.height - padding.top - padding.bottom;
  int n = 0;
  float childrenWidth = 0.0f;
  ForEachLaidOutChild(*self, [&](RectTransform& rt) {
    ++n;
    childrenWidth += rt.size().x;
  });
  if (n == 0) return;
  const float gaps = spacing * static_cast<float>(n - 1);
  const bool share = childControlWidth && childForceExpandWidth;
  // With 320 available, spacing 10 and three children, each gets (320 - 20) / 3 = 100.
  const float shared = (availW - gaps) / static_cast<float>(n);
  const float required = share ? availW : childrenWidth + gaps;
  // Reads the anchor as a three by three grid: value 4 gives column 1 and row 1, the centre.
  const int column = static_cast<int>(childAlignment) % 3;
  const int row = static_cast<int>(childAlignment) / 3;
  // Shifts by none, half or all of the spare width. Children wider than the space make this
  // negative, so a centred row overhangs both sides.
  float x = padding.left + (availW - required) * (static_cast<float>(column) * 0.5f);
  ForEachLaidOutChild(*self, [&](RectTransform& rt) {
    const float w = share ? shared : rt.size().x;
    const float h = childControlHeight ? availH : rt.size().y;
    rt.anchorMin = Vector2(0.0f, 1.0f);
    rt.anchorMax = Vector2(0.0f, 1.0f);
    rt.sizeDelta = Vector2(w, h);
    // The first walk's size() call may have cached the old size for this pass.
    rt.ForgetCachedSize();
    const float y = padding.top + (availH - h) * (static_cast<float>(row) * 0.5f);
    // Converts the child's top left corner to its pivot, with y pointing up: x 10, width 100 and
    // pivot 0.5 give 60.
    rt.anchoredPosition = Vector2(x + w * rt.pivot.x, -(y + h * (1.0f - rt.pivot.y)));
    x += w + spacing;
  });
}

}  // namespace Engine
