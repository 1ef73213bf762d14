#pragma once
// A styled label: a Text with a style material. Materials are keys named "<font> <style>"
// ("Latin Outline"); a style whose name ends in " Outline" draws the text with a dark outline.
#include <string>

#include "engine/ui/Text.h"

namespace Engine {

class Label : public Text {
 public:
  std::string material;  // style material key
  Color outlineColor{0, 0, 0, 1};
  Vector2 outlineDistance{2.0f, -2.0f};  // canvas units

 protected:
  bool StyleOutline(Color& color, Vector2& distance) const override;
};

}  // namespace Engine
