#pragma once
// A rectangle of a texture shown as a sprite: pixel rect, pivot and pixels per world unit.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                  // pixels in the texture; empty = the whole texture
  Vector2 pivot{0.5f, 0.5f};  // normalized within the rect
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
  // Local geometry of the sprite as a mesh: corners in world units around the pivot
  // (bottom-left, top-left, top-right, bottom-right), their UVs, and two triangles.
  std::vector<Vector2> vertices() const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    const float w = rect.width / ppu, h = rect.height / ppu, x = -pivot.x * w, y = -pivot.y * h;
    return {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
  }
  std::vector<Vector2> uv() const {
    const Vector4 r = uvRect();
    return {{r.x, r.y}, {r.x, r.w}, {r.z, r.w}, {r.z, r.y}};
  }
  std::vector<uint16_t> triangles() const { return {0, 1, 2, 0, 2, 3}; }
  // Size in world units.
  Vector2 bounds() const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {rect.width / ppu, rect.height / ppu};
  }

  // u0, v0, u1, v1.
  Vector4 uvRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0 || rect.width <= 0) return {0, 0, 1, 1};
    const float w = float(texture->width()), h = float(texture->height());
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
  }
};

}  // namespace Engine
