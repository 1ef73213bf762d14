/*
 * Stores pixels on the CPU in one tightly packed byte array and finds or loads image files into
 * it. Resize sets the array's length from the size and format, and the pixel accessors index by
 * that layout. SetPixel and Fill leave the version alone, so the caller marks the texture dirty
 * once after a series of edits.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Adding 0.5 rounds to the nearest byte instead of truncating: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, TextureFormat format) : format_(format) { Resize(width, height); }

void Texture::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Old contents are discarded, not rescaled. The cast comes first so that the product is computed
  // in size_t and cannot overflow int.
  pixels.assign(static_cast<size_t>(width_) * height_ * (format_ == TextureFormat::RGBA8 ? 4 : 1), 0);
  MarkDirty();
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    pixels[i] = ToByte(c.a);
    return;
  }
  uint8_t* p = &pixels[i * 4];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  // Reads outside the image return the nearest edge pixel, while writes outside are ignored. The
  // inner max keeps the clamp range valid when a side is zero.
  x = std::clamp(x, 0, std::max(0, width_ - 1));
  y = std::clamp(y, 0, std::max(0, height_ - 1));
  if (pixels.empty()) return Color::Clear();
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) return Color(1, 1, 1, pixels[i] / 255.0f);
  const uint8_t* p = &pixels[i * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::Fill(const Color& c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // Image files start at the top row, but `pixels` starts at the bottom one.
  stbi_set_flip_vertically_on_load(1);
  // The final 4 forces four channels whatever the file holds, matching the RGBA8 layout created
  // below.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Error("texture: cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(w, h);
  std::copy(data, data + static_cast<size_t>(w) * h * 4, tex->pixels.begin());
  stbi_image_free(data);
  tex->name = std::filesystem::path(path).stem().string();
  return tex;
}

std::shared_ptr<Texture> Texture::Find(const std::string& key) {
  // Weak references share a texture among its current users without keeping it alive; after the
  // last one lets go, the next call loads it again.
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto t = it->second.lock()) return t;
  }
  std::string path = Application::contentPath() + "/" + key;
  if (!std::filesystem::path(key).has_extension()) {
    for (const char* ext : {".png", ".jpg", ".tga"}) {
      if (std::filesystem::exists(path + ext)) {
        path += ext;
        break;
      }
    }
  }
  auto tex = Load(path);
  // Failures are not cached, so a later call tries the file again.
  if (tex) cache[key] = tex;
  return tex;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1);
    t->Fill(Color::White());
    t->name = "White";
    return t;
  }();
  return white;
}

}  // namespace Engine
