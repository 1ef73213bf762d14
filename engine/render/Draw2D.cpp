/*
 * Collects quads into shared vertex and index arrays, with a list of commands saying which run of
 * indices uses which texture, shader and clip. Rectangles, textures, text and buttons all end in
 * the longer QuadPoints, which asks CommandFor for a run to extend. Clips form a stack whose top
 * applies to quads as they are added, not to those already in the list. The arrays keep growing
 * until Clear empties them.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
constexpr Engine::Rect kNoClip{0, 0, -1, -1};
bool SameClip(const Engine::Rect& a, const Engine::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

Draw2D& Draw2D::Get() {
  if (World* w = World::Current())
    if (auto* rs = w->GetSystem<RenderSystem>()) return rs->overlay();
  // Without a world or a render system, callers still get one shared list to fill, so drawing
  // calls need no check.
  static Draw2D standalone;
  return standalone;
}

Draw2D::Command& Draw2D::CommandFor(const Engine::Texture* tex, const Engine::Shader* shader) {
  const Engine::Rect clip = clips_.empty() ? kNoClip : clips_.back();
  // Only the last command may grow, which keeps submission order: textures A, B, A make three
  // commands, not two.
  if (commands_.empty() || commands_.back().texture != tex || commands_.back().shader != shader ||
      !SameClip(commands_.back().clip, clip)) {
    commands_.push_back({tex, clip, shader, static_cast<uint32_t>(indices_.size()), 0});
  }
  return commands_.back();
}

void Draw2D::QuadPoints(const Vector2 (&p)[4], const Engine::Texture* tex, const Vector4& uv,
                        const Color (&c)[4]) {
  static const Vector2 none[4] = {};
  QuadPoints(p, tex, uv, c, nullptr, none);
}

void Draw2D::QuadPoints(const Vector2 (&p)[4], const Engine::Texture* tex, const Vector4& uv,
                        const Color (&c)[4], const Engine::Shader* shader, const Vector2 (&uv2)[4]) {
  // With the overlay's own shader a quad transparent at every corner leaves every pixel as it was,
  // yet would still be blended over its whole area (a full-screen one costs as much as a scene).
  if (!shader && c[0].a <= 0.0f && c[1].a <= 0.0f && c[2].a <= 0.0f && c[3].a <= 0.0f) return;
  // Growing the vertex and index arrays leaves this reference valid, as it points into commands_.
  // Nothing may add a command before indexCount is raised below.
  Command& cmd = CommandFor(tex, shader);
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({p[0], {uv.x, uv.y}, c[0], uv2[0]});
  vertices_.push_back({p[1], {uv.z, uv.y}, c[1], uv2[1]});
  vertices_.push_back({p[2], {uv.z, uv.w}, c[2], uv2[2]});
  vertices_.push_back({p[3], {uv.x, uv.w}, c[3], uv2[3]});
  // Two triangles share the diagonal from corner 0 to corner 2. The third quad in the list has
  // base 8 and gets 8, 9, 10, 8, 10, 11.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  cmd.indexCount += 6;
}

void Draw2D::Quad(const Engine::Rect& r, const Engine::Texture* tex, const Vector4& uv, const Color& bl,
                  const Color& br, const Color& tr, const Color& tl) {
  const Vector2 p[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const Color c[4] = {bl, br, tr, tl};
  QuadPoints(p, tex, uv, c);
}

void Draw2D::FillRect(const Engine::Rect& r, const Color& color) {
  Quad(r, nullptr, {0, 0, 1, 1}, color, color, color, color);
}

void Draw2D::DrawTexture(const std::shared_ptr<Engine::Texture>& tex, const Engine::Rect& r,
                         const Color& tint, const Vector4& uv) {
  DrawTexture(tex.get(), r, tint, uv);
}

void Draw2D::DrawTexture(const Engine::Texture* tex, const Engine::Rect& r, const Color& tint,
                         const Vector4& uv) {
  Quad(r, tex, uv, tint, tint, tint, tint);
}

Vector2 Draw2D::DrawText(std::string_view utf8, const Engine::Rect& box, const TextSettings& st,
                         const Color& color) {
  // The glyph list is a member so that its storage is reused from one text to the next.
  glyphs_.clear();
  TextLayout::Layout(st, utf8, box, glyphs_);
  for (const auto& g : glyphs_) {
    Quad({g.min.x, g.min.y, g.max.x - g.min.x, g.max.y - g.min.y}, g.texture, g.uv, color, color, color,
         color);
  }
  return TextLayout::Measure(st, utf8);
}

void Draw2D::Label(std::string_view utf8, const Engine::Rect& box, int size, const Color& color,
                   TextAnchor a) {
  TextSettings st;
  st.size = size;
  st.alignment = a;
  DrawText(utf8, box, st, color);
}

bool Draw2D::Button(std::string_view label, const Engine::Rect& box, int size) {
  const Vector3 p = Input::mousePosition();
  const bool inside = p.x >= box.x && p.x <= box.x + box.width && p.y >= box.y && p.y <= box.y + box.height;
  const bool held = inside && Input::GetMouseButton(0);
  // The panel goes in before the label, since later quads cover earlier ones.
  FillRect(box, held ? Color(0.35f, 0.35f, 0.4f, 0.9f) : Color(0.15f, 0.15f, 0.2f, 0.85f));
  Label(label, box, size, Color::White(), TextAnchor::MiddleCenter);
  return inside && Input::GetMouseButtonUp(0);
}

void Draw2D::PushClip(const Engine::Rect& r) {
  Engine::Rect c = r;
  if (!clips_.empty()) {
    const Engine::Rect& o = clips_.back();
    const float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
    const float x1 = std::min(c.x + c.width, o.x + o.width), y1 = std::min(c.y + c.height, o.y + o.height);
    // Clamping matters because a negative width means no clip: {0, 0, 100, 100} inside {200, 0,
    // 50, 50} would give width 100 - 200 = -100 and lift the clip, where 0 remains an empty one.
    c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(c);
}

void Draw2D::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Draw2D::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  // Dropping the clips too keeps a PushClip without its PopClip from narrowing the next frame.
  clips_.clear();
}

}  // namespace Engine
