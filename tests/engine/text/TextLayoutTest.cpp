/*
 * Checks text measuring, wrapping, alignment and glyph rasterising with the installed fonts, then
 * UTF-8 decoding on its own. The layout tests go through a fixture that skips them when there is
 * no default font, while the decoding test needs no font and still runs. Expected sizes are mostly
 * relations between two measurements, such as two lines against one, so they do not depend on
 * exact font metrics.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace Engine;

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Font::Default()) GTEST_SKIP() << "fonts are not installed (fonts-dejavu-core, fonts-wqy-microhei)";
  }
  // A wrap of 0 leaves the text on one line; the wrapping test uses such a measurement as its
  // baseline.
  static Vector2 Measure(const std::string& s, int size = 32, float wrap = 0.0f) {
    TextSettings st;
    st.size = size;
    st.wrapWidth = wrap;
    return TextLayout::Measure(st, s);
  }
};

TEST_F(TextLayoutTest, PreferredWidthGrowsWithTheStringAndSize) {
  EXPECT_EQ(Measure(""), Vector2(0.0f));
  float last = 0.0f;
  // Each string extends the one before it, so its width must be strictly larger. Starting from 0
  // also demands that a lone "i" has some width.
  for (const char* s : {"i", "ii", "iiW", "iiW 12,345"}) {
    const Vector2 m = Measure(s);
    EXPECT_GT(m.x, last) << s;
    last = m.x;
  }
  // Doubling the size should about double the width; 1.8 leaves room for rounding of glyph
  // metrics.
  EXPECT_GT(Measure("Score", 64).x, Measure("Score", 32).x * 1.8f);
  // Height is whole lines, whatever the letters.
  EXPECT_EQ(Measure("ace").y, Measure("Ág").y);
  EXPECT_NEAR(Measure("one\ntwo").y, 2.0f * Measure("one").y, 1.0f);
  EXPECT_LT(Measure("one\ntwo").x, Measure("one two").x);
}

TEST_F(TextLayoutTest, ChineseIsMeasuredThroughTheFallbackFace) {
  Font& latin = *Font::Default();
  EXPECT_FALSE(latin.HasGlyph(0x51B0));  // 冰: not in DejaVu Sans
  const Glyph* g = latin.GetGlyph(0x51B0, 32);
  // Must stop here on null, since the next lines read through the pointer.
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->font, &latin);
  EXPECT_GT(g->size.x, 10.0f);
  const Vector2 two = Measure("冰上"), four = Measure("冰上滑行");
  EXPECT_GT(two.x, 40.0f);
  EXPECT_NEAR(four.x, 2.0f * two.x, 2.0f);  // CJK glyphs share one advance
  EXPECT_GT(Measure("Lv.3 冰上").x, two.x);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesAndBetweenChineseCharacters) {
  const Vector2 one = Measure("alpha beta gamma");
  // At 60% of the full width the three words need exactly two lines.
  const Vector2 wrapped = Measure("alpha beta gamma", 32, one.x * 0.6f);
  EXPECT_LE(wrapped.x, one.x * 0.6f + 1.0f);
  EXPECT_NEAR(wrapped.y, 2.0f * one.y, 1.0f);
  // The text has no spaces and the limit fits four of its eight characters, so it must break
  // between characters into two lines. Comparing with the Latin height also shows that the
  // fallback face does not change line height.
  const Vector2 cjk = Measure("冰上滑行冰上滑行", 32, Measure("冰上滑行").x + 1.0f);
  EXPECT_NEAR(cjk.y, 2.0f * one.y, 1.0f);
}

TEST_F(TextLayoutTest, LayoutAlignsInItsBoxAndRastersIntoTheAtlas) {
  TextSettings st;
  st.size = 32;
  const Rect box{100, 100, 400, 200};
  auto extent = [&](TextAnchor a) {
    st.alignment = a;
    std::vector<PlacedGlyph> out;
    TextLayout::Layout(st, "Hi", box, out);
    // Inverted extremes: the first glyph replaces both, and an empty layout leaves values that
    // fail the checks below.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const auto& g : out) lo = glm::min(lo, g.min), hi = glm::max(hi, g.max);
    return std::make_pair(lo, hi);
  };
  const auto ul = extent(TextAnchor::UpperLeft), mc = extent(TextAnchor::MiddleCenter),
             lr = extent(TextAnchor::LowerRight);
  // The box spans x 100 to 500 and y 100 to 300 with y pointing up, so upper left means x near 100
  // and y near 300, and the centre is x 300.
  EXPECT_NEAR(ul.first.x, 100.0f, 4.0f);
  EXPECT_NEAR(ul.second.y, 300.0f, 12.0f);
  EXPECT_NEAR((mc.first.x + mc.second.x) * 0.5f, 300.0f, 4.0f);
  EXPECT_NEAR(lr.second.x, 500.0f, 4.0f);
  EXPECT_LT(lr.first.y, 120.0f);

  // The glyphs' atlas pixels are on the CPU and not empty.
  std::vector<PlacedGlyph> out;
  TextLayout::Layout(st, "H", box, out);
  ASSERT_EQ(out.size(), 1u);
  const Texture& atlas = *out[0].texture;
  int covered = 0, area = 0;
  // The uv holds the minimum corner in x, y and the maximum in z, w as fractions of the page, so
  // multiplying by the page size gives pixel bounds.
  for (int y = int(out[0].uv.y * atlas.height()); y < int(out[0].uv.w * atlas.height()); ++y)
    for (int x = int(out[0].uv.x * atlas.width()); x < int(out[0].uv.z * atlas.width()); ++x, ++area)
      covered += atlas.GetPixel(x, y).a > 0.5f;
  EXPECT_GT(area, 100);
  EXPECT_GT(covered, area / 4);  // two stems and a bar
}

TEST(Utf8Test, DecodesAndReplacesBadBytes) {
  const struct {
    std::string text;
    std::vector<uint32_t> cps;
  } cases[] = {
      {"A", {0x41}},
      {"\xC3\xA9", {0xE9}},
      {"\xE5\x86\xB0", {0x51B0}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xFF"
       "A",
       {0xFFFD, 0x41}},
      {"\xE5\x86", {0xFFFD}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> got;
    // DecodeUtf8 moves i past what it consumed, so the loop has no increment of its own. A
    // sequence cut short, as in the last case, yields one U+FFFD for its two bytes.
    for (size_t i = 0; i < c.text.size();) got.push_back(TextLayout::DecodeUtf8(c.text, i));
    EXPECT_EQ(got, c.cps) << c.text;
  }
}

}  // namespace
