#pragma once
// Lays text out into glyph quads and measures its preferred size. Pixel units, y up; a block's
// origin is its box's bottom-left. "\n" breaks lines; with a wrap width, lines break at spaces
// (and between any two CJK characters, which have no spaces).

#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/math/Math.h"
#include "engine/text/TextAnchor.h"

namespace Engine {

class Font;
class Texture;

struct TextSettings {
  Font* font = nullptr;  // null: Font::Default()
  int size = 32;         // pixels
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float wrapWidth = 0.0f;  // 0: no wrapping
};

struct PlacedGlyph {
  Vector2 min{0.0f}, max{0.0f};  // quad corners
  Vector4 uv{0.0f};              // u0, v0, u1, v1
  Texture* texture = nullptr;    // atlas page
};

class TextLayout {
 public:
  // Width of the widest line and height of all lines (line height x count).
  static Vector2 Measure(const TextSettings& settings, std::string_view utf8);
  // Appends the glyphs of `utf8` placed in `box` by the alignment.
  static void Layout(const TextSettings& settings, std::string_view utf8, const Rect& box,
                     std::vector<PlacedGlyph>& out);
  // Next code point of UTF-8 text from `i` (advanced); U+FFFD for bad bytes.
  static uint32_t DecodeUtf8(std::string_view s, size_t& i);

 private:
  static void LayoutOnce(Font& font, const TextSettings& settings, std::string_view utf8, const Rect& box,
                         std::vector<PlacedGlyph>& out);
};

}  // namespace Engine
