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
  ctx.graphics->DrawQuad(q);
}

}  // namespace Engine
