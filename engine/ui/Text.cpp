/*
 * Measures a label and turns it into one text run for the backend, with canvas units scaled to
 * screen pixels, colours faded by the context's alpha and at most one outline.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UISystem.h"

namespace Engine {

Vector2 Text::preferredSize() const {
  UIGraphics* g = UISystem::GraphicsOf(gameObject());
  // Without a backend the size is the monospace estimate, so callers still get a usable figure.
  if (!g) return UIGraphics::MonospaceMeasure(fontSize, text, lineSpacing);
  return g->MeasureText(font, fontSize, text, lineSpacing);
}

float Text::preferredWidth() const { return preferredSize().x; }
float Text::preferredHeight() const { return preferredSize().y; }

void Text::Populate(const UIDrawContext& ctx) {
  const RectTransform* rt = ctx.rect;
  if (text.empty()) return;
  UITextRun run;
  ctx.ScreenCorners(*rt, run.corners);
  const float scale = ctx.PixelScale(run.corners, rt->size().y);
  run.text = text;
  run.font = font;
  run.fontSize = fontSize * scale;
  run.lineSpacing = lineSpacing;
  run.color = drawColor();
  run.color.a *= ctx.alpha;
  run.alignment = alignment;
  Color styleColor;
  Vector2 styleDistance{0.0f};
  // An enabled Outline component wins over the style's outline.
  if (const Outline* o = rt->parts().outline; o && o->enabled()) {
    run.outline = true;
    run.outlineColor = o->effectColor;
    // run.color.a already includes the context's alpha: a 0.5 outline on 0.4 text gives 0.2.
    run.outlineColor.a *= run.color.a;
    run.outlineDistance = o->effectDistance * scale;
  } else if (StyleOutline(styleColor, styleDistance)) {
    run.outline = true;
    run.outlineColor = styleColor;
    run.outlineColor.a *= run.color.a;
    run.outlineDistance = styleDistance * scale;
  }
  run.clipped = ctx.clipped;
  run.clip = ctx.clip;
  ctx.graphics->DrawText(run);
}

}  // namespace Engine
