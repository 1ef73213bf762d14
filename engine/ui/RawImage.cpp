/*
 * Draws a texture region as a single quad and can size the rect to match that region.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  UIGraphics* g = UISystem::GraphicsOf(gameObject());
  if (!rt || !g) return;
  // Only the visible part counts: a texture 256 wide with a UV width of 0.5 gives 128. An unknown
  // size or a negative UV extent leaves the rect unchanged.
  const Vector2 s = g->TextureSize(UITexture{texture, textureHandle}) * Vector2(uvRect.width, uvRect.height);
  if (s.x <= 0 || s.y <= 0) return;
  rt->anchorMax = rt->anchorMin;
  rt->SetSizeDelta(s);
}

void RawImage::Populate(const UIDrawContext& ctx) {
  const RectTransform* rt = ctx.rect;
  UIQuad q;
  ctx.ScreenCorners(*rt, q.corners);
  q.color = drawColor();
  q.color.a *= ctx.alpha;
  q.texture = UITexture{texture, textureHandle};
  q.uv = uvRect;
  q.clipped = ctx.clipped;
  q.clip = ctx.clip;
  ctx.graphics->DrawQuad(q);
}

}  // namespace Engine
