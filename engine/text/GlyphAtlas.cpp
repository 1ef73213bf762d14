#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

GlyphAtlas::GlyphAtlas(int width, int height) : initialWidth_(width), initialHeight_(height > 0 ? height : width) {}

bool GlyphAtlas::Add(int w, int h, const uint8_t* bitmap, int pitch, Vector4& uvRect) {
  if (!texture_) {
    texture_ = std::make_shared<Texture>(initialWidth_, initialHeight_, TextureFormat::Alpha8);
    texture_->name = "GlyphAtlas";
  }
  const int width = texture_->width(), height = texture_->height();
  if (w + 2 * kPad > kMaxSize || h + 2 * kPad > kMaxSize) return false;
  if (shelfX_ + w + kPad > width) {  // next shelf
    shelfY_ += shelfH_ + kPad;
    shelfX_ = kPad;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kPad > height || w + 2 * kPad > width) {
    if (width >= kMaxSize && height >= kMaxSize) return false;
    // Grow, and start packing again on the bigger page: the old bitmaps are dropped, so
    // invalidate UVs and let fonts rebuild.
    const bool taller = height < width && w + 2 * kPad <= width;
    texture_->Resize(taller ? width : std::min(width * 2, kMaxSize), std::min(height * 2, kMaxSize));
    shelfX_ = kPad, shelfY_ = kPad, shelfH_ = 0;
    ++generation_;
    return Add(w, h, bitmap, pitch, uvRect);
  }
  // Atlas row r counted from the top maps to pixel row (height - 1 - r).
  for (int row = 0; row < h; ++row) {
    uint8_t* dst = &texture_->pixels[static_cast<size_t>(height - 1 - (shelfY_ + row)) * width + shelfX_];
    if (w > 0) std::memcpy(dst, bitmap + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
  }
  const float sx = float(width), sy = float(height);
  uvRect = Vector4(shelfX_ / sx, (height - (shelfY_ + h)) / sy, (shelfX_ + w) / sx, (height - shelfY_) / sy);
  shelfX_ += w + kPad;
  shelfH_ = std::max(shelfH_, h);
  texture_->MarkDirty();
  return true;
}

}  // namespace Engine
