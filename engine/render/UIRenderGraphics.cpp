/*
 * Translates the UI's quads and text runs into Draw2D quads, resolving string keys to fonts,
 * textures and shaders on the way. Each Resolve method looks in its own map first and asks
 * RenderAssets only on a miss, storing the outcome even when the lookup failed. The maps hold
 * shared ownership, so the raw pointers handed out for keys stay valid as long as this object
 * does. DrawText sets up the clip and outline and leaves placement to EmitText, which reuses
 * glyphs_ as scratch space.
 */
#include "engine/render/UIRenderGraphics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace Engine {

namespace {

// Glyphs are rasterised at whole pixel sizes; fractional sizes scale the measure.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Lets the draw methods drop invisible work before resolving assets or touching the clip stack.
bool EmptyClip(const Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }

// Corners (bottom left, top left, top right, bottom right) of an unrotated rectangle.
bool AxisAligned(const Vector2 (&c)[4]) {
  // Corners may be off by under a thousandth of a unit and still count as straight. The last two
  // comparisons turn away mirrored rectangles, whose width or height would come out negative.
  constexpr float kTol = 1e-3f;
  return std::abs(c[0].x - c[1].x) < kTol && std::abs(c[2].x - c[3].x) < kTol &&
         std::abs(c[0].y - c[3].y) < kTol && std::abs(c[1].y - c[2].y) < kTol && c[3].x >= c[0].x &&
         c[1].y >= c[0].y;
}

}  // namespace

Font* UIRenderGraphics::ResolveFont(std::string_view key) {
  // The map's transparent hash lets a string_view be looked up without building a std::string; one
  // is made only on a miss.
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    std::string error;
    std::shared_ptr<Font> f = RenderAssets::FindFont(std::string(key), error);
    if (!f) {
      Log::Warning("ui: " + error + "; using the default font");
      // The default font is stored under the missing key, so later calls find it without searching
      // or warning again.
      f = Font::Default();
    }
    it = fonts_.emplace(std::string(key), std::move(f)).first;
  }
  return it->second.get();
}

const Texture* UIRenderGraphics::ResolveTexture(const UITexture& t) {
  // A handle wins over a key and is simply the pointer that Handle() converted, so no ownership is
  // taken.
  if (t.handle != 0) return reinterpret_cast<const Texture*>(t.handle);
  if (t.key.empty()) return nullptr;
  auto it = textures_.find(t.key);
  if (it == textures_.end()) {
    std::string error;
    std::shared_ptr<Texture> tex = RenderAssets::FindTexture(std::string(t.key), error);
    if (!tex) Log::Warning("ui: " + error + "; drawing plain colour");
    it = textures_.emplace(std::string(t.key), std::move(tex)).first;
  }
  return it->second.get();
}

const Shader* UIRenderGraphics::ResolveShader(std::string_view key) {
  auto it = shaders_.find(key);
  if (it == shaders_.end()) {
    std::string error;
    std::shared_ptr<Shader> sh = RenderAssets::FindShader(std::string(key), error);
    if (!sh) Log::Warning("ui: " + error + "; drawing with the plain UI shader");
    it = shaders_.emplace(std::string(key), std::move(sh)).first;
  }
  return it->second.get();
}

Vector2 UIRenderGraphics::TextureSize(const UITexture& texture) {
  const Texture* t = ResolveTexture(texture);
  return t ? Vector2(float(t->width()), float(t->height())) : Vector2(0.0f);
}

Vector2 UIRenderGraphics::MeasureText(std::string_view font, float fontSize, std::string_view text,
                                      float lineSpacing) {
  if (text.empty() || fontSize <= 0.0f) return Vector2(0.0f);
  TextSettings st;
  st.font = ResolveFont(font);
  if (!st.font) return MonospaceMeasure(fontSize, text, lineSpacing);
  st.size = PixelSize(fontSize);
  st.lineSpacing = lineSpacing;
  // Layout works at whole sizes, so the result is scaled back: at 12.5 the text is measured at 13,
  // and a width of 130 becomes 125.
  return TextLayout::Measure(st, text) * (fontSize / float(st.size));
}

void UIRenderGraphics::DrawQuad(const UIQuad& q) {
  // Fully transparent quads are skipped even if corner tints are set, since tints multiply the
  // base colour.
  if (!draws_ || q.color.a <= 0.0f || (q.clipped && EmptyClip(q.clip))) return;
  const Texture* tex = ResolveTexture(q.texture);
  // Draw2D's corner order is bottom left, bottom right, top right, top left, with the UV rect's
  // corners in the same order.
  const Vector2 p[4] = {q.corners[0], q.corners[3], q.corners[2], q.corners[1]};
  Color c[4] = {q.color, q.color, q.color, q.color};
  if (q.cornerTinted) {
    // Tints follow the UI's corner order (bottom left, top left, top right, bottom right), so they
    // need the same 0, 3, 2, 1 reordering as the points.
    c[0] = q.color * q.cornerTint[0];
    c[1] = q.color * q.cornerTint[3];
    c[2] = q.color * q.cornerTint[2];
    c[3] = q.color * q.cornerTint[1];
  }
  // Converts position and size into minimum and maximum corners: x 0.25 with width 0.5 gives 0.25
  // to 0.75.
  const Vector4 uv(q.uv.x, q.uv.y, q.uv.x + q.uv.width, q.uv.y + q.uv.height);
  if (q.clipped) target_->PushClip(q.clip);
  if (q.shader.empty()) {
    target_->QuadPoints(p, tex, uv, c);
  } else {
    const Vector2 uv2[4] = {q.uv2[0], q.uv2[3], q.uv2[2], q.uv2[1]};
    // A missing shader resolves to null, and the quad is still submitted.
    target_->QuadPoints(p, tex, uv, c, ResolveShader(q.shader), uv2);
  }
  if (q.clipped) target_->PopClip();
}

void UIRenderGraphics::DrawText(const UITextRun& run) {
  if (!draws_ || run.text.empty() || run.color.a <= 0.0f || (run.clipped && EmptyClip(run.clip))) return;
  TextSettings st;
  st.font = ResolveFont(run.font);
  // This exit must stay ahead of PushClip, or the clip would be left without its PopClip.
  if (!st.font) return;
  st.size = PixelSize(run.fontSize);
  st.lineSpacing = run.lineSpacing;
  st.alignment = run.alignment;
  if (run.clipped) target_->PushClip(run.clip);
  if (run.outline && run.outlineColor.a > 0.0f) {
    // Four shifted copies under the text, as an outline effect does.
    const Vector2 d = run.outlineDistance;
    // A distance of (1, -1) gives (1, -1), (1, 1), (-1, -1) and (-1, 1), the four diagonals
    // whatever the signs.
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (const Vector2& o : offsets) EmitText(run, st, o, run.outlineColor);
  }
  // Drawn last so that the fill covers the outline copies.
  EmitText(run, st, Vector2(0.0f), run.color);
  if (run.clipped) target_->PopClip();
}

void UIRenderGraphics::EmitText(const UITextRun& run, const TextSettings& st, Vector2 offset,
                                const Color& color) {
  const Vector2(&c)[4] = run.corners;
  const Color colors[4] = {color, color, color, color};
  // Each outline copy and the fill lay the text out anew, so the previous call's glyphs must go
  // first; clearing keeps the capacity.
  glyphs_.clear();
  if (AxisAligned(c)) {
    // Laid out in screen pixels, so glyphs snap to the pixel grid.
    TextLayout::Layout(st, run.text, {c[0].x + offset.x, c[0].y + offset.y, c[3].x - c[0].x, c[1].y - c[0].y},
                       glyphs_);
    for (const PlacedGlyph& g : glyphs_) {
      const Vector2 p[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
      target_->QuadPoints(p, g.texture, g.uv, colors);
    }
    return;
  }
  // Rotated or mirrored: lay out in the rectangle's own frame and map each glyph corner onto it.
  const Vector2 right = c[3] - c[0], up = c[1] - c[0];
  // The side lengths give the layout its box, and the unit vectors below carry only direction, so
  // glyphs are turned or mirrored but not stretched.
  const float w = glm::length(right), h = glm::length(up);
  const Vector2 ex = w > 0.0f ? right / w : Vector2(1, 0);
  // A side of zero length has no direction and would divide by zero, so a default axis stands in;
  // for the up axis it is ex turned a quarter counter-clockwise.
  const Vector2 ey = h > 0.0f ? up / h : Vector2(-ex.y, ex.x);
  const Vector2 origin = c[0] + offset;
  TextLayout::Layout(st, run.text, {0, 0, w, h}, glyphs_);
  for (const PlacedGlyph& g : glyphs_) {
    // With ex = (0, 1) and ey = (-1, 0), a quarter turn, the layout point (10, 5) lands at origin
    // + (-5, 10).
    auto map = [&](float x, float y) { return origin + ex * x + ey * y; };
    const Vector2 p[4] = {map(g.min.x, g.min.y), map(g.max.x, g.min.y), map(g.max.x, g.max.y),
                          map(g.min.x, g.max.y)};
    target_->QuadPoints(p, g.texture, g.uv, colors);
  }
}

}  // namespace Engine
