/*
 * Tints the four corners of each quad by their height above the rect's pivot line. ModifyQuad
 * turns screen pixels back into the rect's units, and TintAt turns that height into a colour.
 */
#include "game/core/UIGradation.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Frostline::Utility {

namespace {

Engine::Color Lerp(const Engine::Color& a, const Engine::Color& b, float t) {
  return Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

Engine::Color UIGradation::TintAt(float localY) const { return Lerp(_Color2, _Color1, std::clamp(localY, 0.0f, 1.0f)); }

void UIGradation::ModifyQuad(Engine::UIQuad& quad, const Engine::UIDrawContext& ctx) {
  if (!enabled() || !ctx.rect || !ctx.canvas) return;
  // The quad's corners are in screen pixels: measure each along the rect's vertical edge from its
  // pivot line, in the rect's own units.
  Engine::Vector2 rc[4];
  ctx.ScreenCorners(*ctx.rect, rc);
  const Engine::Vector2 edge = rc[1] - rc[0];
  const float edgeLength = glm::length(edge);
  const float height = ctx.rect->rect().height;
  // A collapsed rect has no direction to measure along and would lead to a division by zero.
  if (edgeLength <= 0.0f || height <= 0.0f) return;
  const Engine::Vector2 up = edge / edgeLength;
  const float pixelsPerUnit = edgeLength / height;
  const Engine::Vector2 pivotLine = rc[0] + edge * ctx.rect->pivot.y;
  for (int i = 0; i < 4; ++i) {
    // With an edge of 200 pixels for a height of 100 units, a corner 1 pixel above the pivot line
    // is at 0.5, halfway between the colours.
    const float localY = glm::dot(quad.corners[i] - pivotLine, up) / pixelsPerUnit;
    // Multiplying keeps a tint the corner already had.
    quad.cornerTint[i] = quad.cornerTint[i] * TintAt(localY);
  }
  quad.cornerTinted = true;
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::UIGradation)
