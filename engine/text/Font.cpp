/*
 * Turns code points into metrics and atlas rectangles through FreeType, caching the result per
 * code point and pixel size. A lookup tries the cache, then the fallback if this face lacks the
 * glyph, then rasterises. The atlas generation ties cached entries to the page they were packed
 * on, so growth makes them stale. A face holds one current size, so every measurement sets it
 * first.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) Log::Error("text: FreeType did not initialise");
    return l;
  }();
  return lib;
}

std::string FirstExisting(std::initializer_list<const char*> paths) {
  for (const char* p : paths)
    if (std::filesystem::exists(p)) return p;
  return {};
}
}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
  FT_Library lib = Library();
  if (!lib) return nullptr;
  // The constructor is private, so make_shared could not reach it.
  auto font = std::shared_ptr<Font>(new Font());
  font->face_ = std::make_unique<Face>();
  if (FT_New_Face(lib, path.c_str(), faceIndex, &font->face_->face) != 0) {
    Log::Error("text: cannot open font " + path);
    return nullptr;
  }
  font->name_ = std::filesystem::path(path).stem().string();
  return font;
}

std::shared_ptr<Font> Font::Find(const std::string& name) {
  static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string path;
  if (name == "Latin") {
    path = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  } else if (name == "Chinese") {
    path = FirstExisting({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                          "/usr/share/fonts/truetype/wqy-microhei/wqy-microhei.ttc"});
  } else {
    path = Application::contentPath() + "/" + name;
  }
  std::shared_ptr<Font> font = path.empty() ? nullptr : Load(path);
  if (!font) Log::Error("text: font '" + name + "' not found");
  // Failures are cached as null too, so a missing font is searched for and logged once per name.
  cache[name] = font;
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    auto latin = Find("Latin");
    auto chinese = Find("Chinese");
    // This is the same object Find("Latin") returns, so the fallback applies to its users as well.
    if (latin && chinese) latin->SetFallback(chinese);
    return latin ? latin : chinese;
  }();
  return font;
}

void Font::SetSize(int px) {
  if (px != currentSize_) {
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(px));
    currentSize_ = px;
  }
}

bool Font::HasGlyph(uint32_t cp) const { return FT_Get_Char_Index(face_->face, cp) != 0; }

const Glyph* Font::GetGlyph(uint32_t cp, int px) {
  if (px <= 0) return nullptr;
  // The size fills the low 16 bits and the code point the bits above: 'A' (65) at 32 px gives 65 *
  // 65,536 + 32 = 4,259,872.
  const uint64_t key = (uint64_t(cp) << 16) | uint64_t(px & 0xFFFF);
  if (auto it = glyphs_.find(key); it != glyphs_.end() && it->second.generation == atlas_.generation()) {
    // An entry naming another font is only a marker; the usable glyph lives in the fallback's own
    // cache and atlas.
    return it->second.font == this ? &it->second : (fallback_ ? fallback_->GetGlyph(cp, px) : nullptr);
  }
  // When neither face has the code point, this face draws its own missing-glyph shape.
  if (!HasGlyph(cp) && cp != ' ' && fallback_ && fallback_->HasGlyph(cp)) {
    glyphs_[key] = Glyph{0, {}, {}, {}, fallback_.get(), atlas_.generation()};
    return fallback_->GetGlyph(cp, px);
  }
  SetSize(px);
  FT_Face f = face_->face;
  Glyph g;
  g.font = this;
  if (FT_Load_Char(f, cp, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bm = f->glyph->bitmap;
    // FreeType counts in 64ths of a pixel, so 704 means 11 pixels.
    g.advance = float(f->glyph->advance.x) / 64.0f;
    g.size = Vector2(float(bm.width), float(bm.rows));
    // The top is measured up from the baseline, so subtracting the rows gives the bottom: top 7
    // with 10 rows is -3.
    g.offset = Vector2(float(f->glyph->bitmap_left), float(f->glyph->bitmap_top) - float(bm.rows));
    const uint32_t before = atlas_.generation();
    // A blank glyph such as a space takes no atlas room, and one that cannot be packed gets size
    // zero; both keep their advance.
    if (bm.width > 0 && bm.rows > 0 && !atlas_.Add(int(bm.width), int(bm.rows), bm.buffer, bm.pitch, g.uv)) {
      g.size = Vector2(0.0f);
    }
    if (atlas_.generation() != before) {
      // The atlas grew and dropped every packed bitmap; start over with the new page.
      glyphs_.clear();
      return GetGlyph(cp, px);
    }
  }
  g.generation = atlas_.generation();
  auto& slot = glyphs_[key];
  slot = g;
  // Later insertions do not move map elements, so this pointer lasts until growth clears the map
  // or the font is destroyed.
  return &slot;
}

float Font::Kerning(uint32_t left, uint32_t right, int px) {
  FT_Face f = face_->face;
  if (!FT_HAS_KERNING(f)) return 0.0f;
  SetSize(px);
  // Starting from zero means a failed lookup adds no adjustment.
  FT_Vector k{};
  FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT, &k);
  return float(k.x) / 64.0f;
}

float Font::ascender(int px) {
  SetSize(px);
  return float(face_->face->size->metrics.ascender) / 64.0f;
}
float Font::descender(int px) {
  SetSize(px);
  return float(face_->face->size->metrics.descender) / 64.0f;
}
float Font::lineHeight(int px) {
  SetSize(px);
  return float(face_->face->size->metrics.height) / 64.0f;
}

}  // namespace Engine
