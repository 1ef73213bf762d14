#pragma once
// A FreeType font face. Glyphs are rasterised per pixel size into the font's atlas on first use.
// A font may name a fallback for code points it lacks (Latin falls back to the Chinese face).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Math.h"
#include "engine/text/GlyphAtlas.h"

namespace Engine {

struct Glyph {
  float advance = 0.0f;        // pixels to the next pen position
  Vector2 offset{0.0f};        // bitmap's bottom-left relative to the pen on the baseline (y up)
  Vector2 size{0.0f};          // bitmap size in pixels
  Vector4 uv{0.0f};            // u0, v0, u1, v1 in the atlas
  class Font* font = nullptr;  // the face that drew it (may be a fallback)
  uint32_t generation = 0;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads a font file (.ttf, or a face of a .ttc); null with a log line on failure.
  static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
  // Built-in names: "Latin" (DejaVu Sans) and "Chinese" (WenQuanYi Micro Hei), found where Debian
  // installs them; anything else is tried as a path under the content folder. Cached.
  static std::shared_ptr<Font> Find(const std::string& name);
  // "Latin" with "Chinese" as its fallback.
  static std::shared_ptr<Font> Default();

  const std::string& name() const { return name_; }
  void SetFallback(std::shared_ptr<Font> f) { fallback_ = std::move(f); }
  bool HasGlyph(uint32_t codepoint) const;

  // The glyph of `codepoint` at `pixelSize`, from this face or its fallback; null for none.
  const Glyph* GetGlyph(uint32_t codepoint, int pixelSize);
  float Kerning(uint32_t left, uint32_t right, int pixelSize);
  float ascender(int pixelSize);
  float descender(int pixelSize);  // negative, below the baseline
  float lineHeight(int pixelSize);
  GlyphAtlas& atlas() { return atlas_; }
  // Changes whenever this face's or its fallback's atlas grew (earlier UVs are then stale).
  uint32_t atlasGeneration() const {
    return atlas_.generation() + (fallback_ ? fallback_->atlasGeneration() : 0u);
  }

 private:
  Font() = default;
  void SetSize(int pixelSize);

  struct Face;
  std::unique_ptr<Face> face_;
  std::string name_;
  std::shared_ptr<Font> fallback_;
  // A wide, low first page: the English game's texts fill about 200 rows of a 1,024-wide page, so a
  // square one left four fifths of it (and of its copy in the driver) empty.
  GlyphAtlas atlas_{1024, 256};
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int currentSize_ = 0;
};

}  // namespace Engine
