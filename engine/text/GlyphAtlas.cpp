#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

GlyphAtlas::GlyphAtlas(int size) : initialSize_(size) {}

bool GlyphAtlas::Add(int w, int h, const uint8_t* bitmap, int pitch, Vector4& uvRect) {
  if (!texture_) {
    texture_ = std::make_shared<Texture>(initialSize_, initialSize_, TextureFormat::Alpha8);
    texture_->name = "GlyphAtlas";
  }
  const int size = texture_->width();
  if (w + 2 * kPad > kMaxSize || h + 2 * kPad > kMaxSize) return false;
  if (shelfX_ + w + kPad > size) {  // next shelf
    shelfY_ += shelfH_ + kPad;
    shelfX_ = kPad;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kPad > size || w + 2 * kPad > size) {
    if (size >= kMaxSize) return false;
    // Grow: double the page, keep the old pixels at the bottom-left (rows are stored bottom-up,
    // glyphs top-down from the page's top), so invalidate UVs and let fonts rebuild.
    const int bigger = size * 2;
    texture_->Resize(bigger, bigger);
    shelfX_ = kPad, shelfY_ = kPad, shelfH_ = 0;
    ++generation_;
    return Add(w, h, bitmap, pitch, uvRect);
  }
  // Atlas row r counted from the top maps to pixel row (size - 1 - r).
  for (int row = 0; row < h; ++row) {
    uint8_t* dst = &texture_->pixels[static_cast<size_t>(size - 1 - (shelfY_ + row)) * size + shelfX_];
    if (w > 0) std::memcpy(dst, bitmap + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
  }
  const float s = float(size);
  uvRect = Vector4(shelfX_ / s, (size - (shelfY_ + h)) / s, (shelfX_ + w) / s, (size - shelfY_) / s);
  shelfX_ += w + kPad;
  shelfH_ = std::max(shelfH_, h);
  texture_->MarkDirty();
  return true;
}

}  // namespace Engine
