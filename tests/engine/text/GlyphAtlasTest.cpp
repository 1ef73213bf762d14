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
  EXPECT_EQ(atlas.size(), 16);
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
  EXPECT_EQ(atlas.size(), 32);
  EXPECT_EQ(atlas.generation(), 1u);
}
