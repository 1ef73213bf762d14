#pragma once
// A 2D texture: CPU pixels (RGBA8, or one alpha channel for glyph atlases) uploaded on use.
// Edit `pixels` and call MarkDirty() to re-upload.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"

namespace Engine {

enum class TextureFormat : uint8_t { RGBA8, Alpha8 };
enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Clamp, Repeat };

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
  virtual ~Texture() { GpuGarbage::Release(gpu); }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
  std::vector<uint8_t> pixels;  // rows bottom to top, as GL reads them

  void Resize(int width, int height);
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  void Fill(const Color& c);
  void MarkDirty() { ++version_; }
  uint64_t version() const { return version_; }
  virtual bool isRenderTexture() const { return false; }

  // Loads a PNG / JPEG / TGA file; null with a log line when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // Texture by content key ("Textures/Logo" -> content/Textures/Logo.png), cached.
  static std::shared_ptr<Texture> Find(const std::string& key);
  // 1x1 white, the default for unset texture properties.
  static const std::shared_ptr<Texture>& White();

  mutable GpuHandle gpu;

 protected:
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA8;
  uint64_t version_ = 1;
};

}  // namespace Engine
