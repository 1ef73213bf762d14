#pragma once
// A label: font key, size in canvas units, colour, alignment in its rect, and the size it would like.

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // font key
  float fontSize = 14.0f;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;

  Text() { raycastTarget = false; }

  // Size of the text at its font size, in canvas units, as the backend measures it.
  float preferredWidth() const;
  float preferredHeight() const;
  Vector2 preferredSize() const;
  void Populate(const UIDrawContext& ctx) override;

 protected:
  // Lets a label style add an outline when the object has no Outline effect.
  virtual bool StyleOutline(Color& /*color*/, Vector2& /*distance*/) const { return false; }
};

}  // namespace Engine
