/*
 * Text becomes glyph quads in two passes. The first cuts it into byte ranges with known widths,
 * and the second walks each range again and places glyphs along a baseline that drops by one line
 * height per line. Measure runs just the first pass, so it agrees with Layout on line breaks for
 * the same settings. Layout repeats the placement while the font's atlas generation changes,
 * because finished quads hold atlas coordinates. The line lists are thread_local scratch, cleared
 * on entry so that their capacity is reused.
 */
#include "engine/text/TextLayout.h"

#include <cmath>

#include "engine/text/Font.h"

namespace Engine {

namespace {

bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// The range is half open and leaves out the "\n" or the space that ended the line.
struct Line {
  size_t begin = 0, end = 0;  // byte range
  float width = 0.0f;
};

// Splits into lines by "\n" and, with a wrap width, at spaces or CJK boundaries.
void BreakLines(Font& font, int px, float wrap, std::string_view s, std::vector<Line>& lines) {
  size_t i = 0;
  Line cur;
  float pen = 0.0f;
  size_t lastBreak = std::string_view::npos;  // byte index where a wrap may happen
  float widthAtBreak = 0.0f;
  uint32_t prev = 0;
  while (i < s.size()) {
    const size_t at = i;
    const uint32_t cp = TextLayout::DecodeUtf8(s, i);
    if (cp == '\n') {
      cur.end = at;
      cur.width = pen;
      lines.push_back(cur);
      cur = Line{i, i, 0.0f};
      pen = 0.0f;
      prev = 0;
      lastBreak = std::string_view::npos;
      continue;
    }
    // A code point without a glyph adds no advance but still takes part in kerning. LayoutOnce
    // does the same, so the widths found here match the placed glyphs.
    const Glyph* g = font.GetGlyph(cp, px);
    float adv = g ? g->advance : 0.0f;
    if (prev) adv += font.Kerning(prev, cp, px);
    if (cp == ' ') {
      // The width is taken before the space, so a line wrapped here is aligned without it.
      lastBreak = at;
      widthAtBreak = pen;
    } else if (IsCjk(cp) && at > cur.begin) {
      lastBreak = at;
      widthAtBreak = pen;
    }
    // A space may hang past the edge but does not wrap by itself. Each line keeps at least one
    // character, so the loop moves on even when the wrap width is narrower than a glyph. With
    // advances of 10 and wrap 50, "aaa bbb" overflows at its second b and ends the line at the
    // space, width 30.
    if (wrap > 0.0f && pen + adv > wrap && at > cur.begin && cp != ' ') {
      if (lastBreak != std::string_view::npos && lastBreak > cur.begin) {
        cur.end = lastBreak;
        cur.width = widthAtBreak;
        lines.push_back(cur);
        size_t next = lastBreak;
        if (s[next] == ' ') ++next;
        // Rewinds to the break, so the characters after it are measured again as part of the new
        // line.
        i = next;
      } else {
        cur.end = at;
        cur.width = pen;
        lines.push_back(cur);
        i = at;
      }
      cur = Line{i, i, 0.0f};
      pen = 0.0f;
      prev = 0;
      lastBreak = std::string_view::npos;
      continue;
    }
    pen += adv;
    prev = cp;
  }
  // The last line is added even when empty: "a\n" gives two lines.
  cur.end = s.size();
  cur.width = pen;
  lines.push_back(cur);
}

}  // namespace

// Needs i < s.size(), as the lead byte is read unchecked.
uint32_t TextLayout::DecodeUtf8(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so decoding resumes with it as a new lead byte.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

Vector2 TextLayout::Measure(const TextSettings& st, std::string_view s) {
  Font* font = st.font ? st.font : Font::Default().get();
  if (!font || s.empty()) return Vector2(0.0f);
  static thread_local std::vector<Line> lines;
  lines.clear();
  BreakLines(*font, st.size, st.wrapWidth, s, lines);
  float w = 0.0f;
  for (const auto& l : lines) w = std::max(w, l.width);
  return {std::ceil(w), std::ceil(font->lineHeight(st.size) * st.lineSpacing * float(lines.size()))};
}

void TextLayout::Layout(const TextSettings& st, std::string_view s, const Rect& box,
                        std::vector<PlacedGlyph>& out) {
  Font* font = st.font ? st.font : Font::Default().get();
  if (!font || s.empty()) return;
  // A glyph rasterised late may grow an atlas and move the ones placed before it: lay out again.
  const size_t first = out.size();
  for (int attempt = 0; attempt < 3; ++attempt) {
    const uint32_t generation = font->atlasGeneration();
    // Drops the quads of the previous attempt but keeps those the caller already had. After the
    // third attempt the last placement stands.
    out.resize(first);
    LayoutOnce(*font, st, s, box, out);
    if (font->atlasGeneration() == generation) return;
  }
}

void TextLayout::LayoutOnce(Font& fontRef, const TextSettings& st, std::string_view s, const Rect& box,
                            std::vector<PlacedGlyph>& out) {
  Font* font = &fontRef;
  static thread_local std::vector<Line> lines;
  lines.clear();
  BreakLines(*font, st.size, st.wrapWidth, s, lines);
  const float lh = font->lineHeight(st.size) * st.lineSpacing;
  const float asc = font->ascender(st.size);
  const float blockH = lh * float(lines.size());
  const int a = static_cast<int>(st.alignment);
  // Relies on the enum's row-by-row order: MiddleRight is 5, so column 2 and row 1.
  const int col = a % 3, row = a / 3;
  float top = box.y + box.height;  // upper
  // With y up, a block of 40 in a box of 100 at y 0 has its top at 70, leaving 30 on either side.
  if (row == 1) top = box.y + (box.height + blockH) * 0.5f;
  if (row == 2) top = box.y + blockH;
  // Extra line spacing is split evenly above and below the text: a line height of 30 at spacing
  // 1.5 adds 7.5 above the ascender.
  float baseline = top - asc - (lh - font->lineHeight(st.size)) * 0.5f;
  for (const auto& line : lines) {
    float pen = box.x;
    if (col == 1) pen = box.x + (box.width - line.width) * 0.5f;
    if (col == 2) pen = box.x + box.width - line.width;
    pen = std::round(pen);
    const float by = std::round(baseline);
    uint32_t prev = 0;
    for (size_t i = line.begin; i < line.end;) {
      const uint32_t cp = DecodeUtf8(s, i);
      if (prev) pen += font->Kerning(prev, cp, st.size);
      prev = cp;
      const Glyph* g = font->GetGlyph(cp, st.size);
      if (!g) continue;
      // Glyphs without area, such as a space, move the pen but produce no quad.
      if (g->size.x > 0 && g->size.y > 0) {
        PlacedGlyph pg;
        pg.min = Vector2(pen + g->offset.x, by + g->offset.y);
        pg.max = pg.min + g->size;
        pg.uv = g->uv;
        // The page comes from the glyph's own font, which may be a fallback and not the font asked
        // for.
        pg.texture = g->font->atlas().texture().get();
        out.push_back(pg);
      }
      pen += g->advance;
    }
    baseline -= lh;
  }
}

}  // namespace Engine
