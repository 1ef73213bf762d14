// Font files (.ttf, .ttc, .otf) as an asset kind. Content fonts fall back to the default face for
// the code points they lack, as the built-in Latin face falls back to the Chinese one.
#include "engine/assets/AssetLoaders.h"
#include "engine/text/Font.h"

namespace Engine {

namespace {

std::shared_ptr<Font> LoadFont(const AssetSource& src, std::string& error) {
  auto font = Font::Load(src.path);
  if (!font) {
    error = src.file + ": not a readable font";
    return nullptr;
  }
  if (auto fallback = Font::Default(); fallback && fallback != font) font->SetFallback(fallback);
  return font;
}

[[maybe_unused]] const bool registered =
    AssetLoaders::Register<Font>("Font", {".ttf", ".ttc", ".otf"}, LoadFont);

}  // namespace

}  // namespace Engine
