/*
 * Converts between a graphic's rect and screen pixels through its canvas: rect corners go out for
 * drawing, and screen points come back for hit testing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void UIDrawContext::ScreenCorners(const RectTransform& rt, Vector2 out[4]) const {
  Vector3 world[4];
  rt.GetWorldCorners(world);
  for (int i = 0; i < 4; ++i) out[i] = canvas->WorldToScreen(world[i]);
}

float UIDrawContext::PixelScale(const Vector2 corners[4], float height) const {
  // A flat rect has no edge to divide by, so the canvas scale stands in. Otherwise a rect 50 units
  // high whose left edge spans 100 pixels gives 2.
  if (height <= 0.0f) return canvas->effectiveScaleFactor();
  return glm::length(corners[1] - corners[0]) / height;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

bool Graphic::Raycast(Vector2 screenPoint, const Canvas& c) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vector3 world;
  const bool hit =
      c.usesCamera()
          ? RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, c.projection(), world)
          : RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, nullptr, world);
  if (!hit) return false;
  // Compared in the rect's own space, so rotation and scale need no special handling. The rect is
  // relative to the pivot, and points exactly on an edge count as hits.
  const Vector2 local(rt->InverseTransformPoint(world));
  const Rect r = rt->rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace Engine
