#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/text/GlyphAtlas.h"

using namespace Engine;

// A font that never supplies a glyph (the Chinese fallback in an English game) must hold no page:
// the page is made by the first glyph, at the size asked for, and it grows from there.
TEST(GlyphAtlasTest, ThePageIsMadeByTheFirstGlyphAndGrowsWhenFull) {
  GlyphAtlas atlas(16);
  EXPECT_EQ(atlas.texture(), nullptr);
  EXPECT_EQ(atlas.width(), 16);
  const std::vector<uint8_t> glyph(10 * 10, 200);
  Vector4 uv;
  ASSERT_TRUE(atlas.Add(10, 10, glyph.data(), 10, uv));
  ASSERT_NE(atlas.texture(), nullptr);
  EXPECT_EQ(atlas.texture()->width(), 16);
  EXPECT_EQ(atlas.texture()->format(), TextureFormat::Alpha8);
  EXPECT_EQ(atlas.generation(), 0u);
  // Row 0 of the glyph (its top) sits one pad below the page's top, one pad in from the left.
  EXPECT_EQ(atlas.texture()->pixels[static_cast<size_t>(16 - 1 - 1) * 16 + 1], 200);
  ASSERT_TRUE(atlas.Add(10, 10, glyph.data(), 10, uv));  // no room left: the page doubles
  EXPECT_EQ(atlas.width(), 32);
  EXPECT_EQ(atlas.height(), 32);
  EXPECT_EQ(atlas.generation(), 1u);
}

// A low page grows in height until it is square, then in both; UVs divide by each side.
TEST(GlyphAtlasTest, ALowPageGrowsTallerFirst) {
  GlyphAtlas atlas(16, 4);
  const std::vector<uint8_t> glyph(10 * 2, 200);
  Vector4 uv;
  ASSERT_TRUE(atlas.Add(10, 2, glyph.data(), 10, uv));
  EXPECT_EQ(atlas.texture()->width(), 16);
  EXPECT_EQ(atlas.texture()->height(), 4);
  // Rows 1-2 from the top of a 4-row page are pixel rows 1-2 from the bottom.
  EXPECT_FLOAT_EQ(uv.x, 1.0f / 16);
  EXPECT_FLOAT_EQ(uv.y, 1.0f / 4);
  EXPECT_FLOAT_EQ(uv.z, 11.0f / 16);
  EXPECT_FLOAT_EQ(uv.w, 3.0f / 4);
  EXPECT_EQ(atlas.texture()->pixels[static_cast<size_t>(4 - 1 - 1) * 16 + 1], 200);
  ASSERT_TRUE(atlas.Add(10, 2, glyph.data(), 10, uv));  // a second shelf does not fit: taller
  EXPECT_EQ(atlas.width(), 16);
  EXPECT_EQ(atlas.height(), 8);
  EXPECT_EQ(atlas.generation(), 1u);
  EXPECT_FLOAT_EQ(uv.y, 5.0f / 8);
  const std::vector<uint8_t> wide(20 * 2, 200);
  ASSERT_TRUE(atlas.Add(20, 2, wide.data(), 20, uv));  // wider than the page: both sides double
  EXPECT_EQ(atlas.width(), 32);
  EXPECT_EQ(atlas.height(), 16);
  EXPECT_EQ(atlas.generation(), 2u);
}
