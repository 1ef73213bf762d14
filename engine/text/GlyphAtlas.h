#pragma once
// One alpha texture that glyph bitmaps are packed into on demand (shelf packing). It lives on
// the CPU; the renderer uploads it whole when its version changes. When a page is full it grows:
// a page lower than it is wide doubles its height until it is square, then both double. The page
// is made by the first glyph: a fallback font that never supplies one (the Chinese font in an
// English game) holds no page at all.

#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class GlyphAtlas {
 public:
  // A first page of width x height (height 0: square).
  explicit GlyphAtlas(int width = 512, int height = 0);
  // Copies a w x h coverage bitmap (rows top to bottom, `pitch` bytes apart) and returns its UV
  // rect (u0, v0, u1, v1) with v0 at the bitmap's bottom row. False if it can never fit.
  bool Add(int w, int h, const uint8_t* bitmap, int pitch, Vector4& uvRect);
  // Null until the first glyph is added.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  int width() const { return texture_ ? texture_->width() : initialWidth_; }
  int height() const { return texture_ ? texture_->height() : initialHeight_; }
  // Incremented whenever packed UVs were invalidated by growing (callers re-fetch glyphs).
  uint32_t generation() const { return generation_; }

 private:
  static constexpr int kPad = 1;
  static constexpr int kMaxSize = 4096;
  int initialWidth_, initialHeight_;
  std::shared_ptr<Texture> texture_;
  int shelfX_ = kPad, shelfY_ = kPad, shelfH_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Engine
