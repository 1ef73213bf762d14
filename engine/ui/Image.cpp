/*
 * Emits a sprite or plain colour as one quad, or as up to nine when it is sliced. Populate builds
 * the whole quad with its tint, alpha and clip, and PopulateSliced copies it so each piece
 * inherits them.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  UIGraphics* g = UISystem::GraphicsOf(gameObject());
  if (!rt || !g || sprite.empty()) return;
  const Vector2 s = g->TextureSize(UITexture{sprite, 0});
  if (s.x <= 0 || s.y <= 0) return;
  // With both anchors equal, sizeDelta is the full size whatever the parent measures.
  rt->anchorMax = rt->anchorMin;
  rt->SetSizeDelta(s);
}

void Image::Populate(const UIDrawContext& ctx) {
  const RectTransform* rt = ctx.rect;
  UIQuad q;
  ctx.ScreenCorners(*rt, q.corners);
  q.color = drawColor();
  q.color.a *= ctx.alpha;
  q.texture = UITexture{sprite, 0};
  q.clipped = ctx.clipped;
  q.clip = ctx.clip;
  if (type == Type::Sliced && !sprite.empty()) {
    const Vector2 tex = ctx.graphics->TextureSize(q.texture);
    const Rect r = rt->rect();
    // Slicing divides by these sizes. An unknown texture size or an empty rect falls through to
    // the single stretched quad.
    if (tex.x > 0 && tex.y > 0 && r.width > 0 && r.height > 0) {
      PopulateSliced(ctx, q, tex, Vector2(r.width, r.height));
      return;
    }
  }
  ctx.graphics->DrawQuad(q);
}

void Image::PopulateSliced(const UIDrawContext& ctx, const UIQuad& whole, Vector2 tex, Vector2 size) const {
  const float m = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
  float l = border.x / m, b = border.y / m, r = border.z / m, t = border.w / m;
  // Borders wider than the rect shrink in proportion, as the corners would otherwise overlap.
  if (l + r > size.x) {
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no middle.
    const float k = size.x / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > size.y) {
    const float k = size.y / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {0.0f, l / size.x, 1.0f - r / size.x, 1.0f};
  const float ys[4] = {0.0f, b / size.y, 1.0f - t / size.y, 1.0f};
  // Uses the unscaled border, so a shrunken corner still shows all of its artwork. A 16 pixel
  // border on a 64 pixel sprite ends at u 0.25, while in a rect 160 wide it ends at x 0.1.
  const float us[4] = {0.0f, border.x / tex.x, 1.0f - border.z / tex.x, 1.0f};
  const float vs[4] = {0.0f, border.y / tex.y, 1.0f - border.w / tex.y, 1.0f};
  // Built from the left bottom, right bottom and left top corners, so pieces follow a rotated
  // rect.
  const Vector2 o = whole.corners[0], ax = whole.corners[3] - o, ay = whole.corners[1] - o;
  auto at = [&](float fx, float fy) { return o + ax * fx + ay * fy; };
  UIQuad q = whole;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // A zero border gives an empty strip, so with no borders at all only the middle piece is
      // drawn.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      q.corners[0] = at(xs[i], ys[j]);
      q.corners[1] = at(xs[i], ys[j + 1]);
      q.corners[2] = at(xs[i + 1], ys[j + 1]);
      q.corners[3] = at(xs[i + 1], ys[j]);
      q.uv = Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      ctx.graphics->DrawQuad(q);
    }
  }
}

}  // namespace Engine
