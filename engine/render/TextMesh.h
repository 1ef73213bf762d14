#pragma once
// Text in the 3D world, in the object's XY plane facing -Z. One world unit holds 10 pixels of
// layout at characterSize 1, so a fontSize of 32 makes lines about 3.7 units apart.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Font;

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  TextMesh();
  std::string text;
  std::shared_ptr<Font> font;  // null: Font::Default()
  int fontSize = 32;
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;     // where the origin sits on the block
  TextAlignment alignment = TextAlignment::Center;  // lines within the block

  const Mesh* PrepareMesh(const Camera& camera, Matrix4x4& model) override;

 private:
  void Rebuild();
  Mesh mesh_;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<const Texture*> pages_;
  std::string builtText_;
  Color builtColor_;
  int builtSize_ = 0;
  uint32_t builtKey_ = 0;
};

}  // namespace Engine
