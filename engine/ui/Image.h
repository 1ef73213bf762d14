#pragma once
// A sprite, or a plain colour when it has none.

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
 public:
  // Simple stretches the whole sprite; Sliced keeps its `border` at its pixel size and stretches
  // only the middle (rounded panels and buttons of any size).
  enum class Type : int32_t { Simple, Sliced };

  std::string sprite;  // sprite key; empty draws plain colour
  Type type = Type::Simple;
  Vector4 border{0.0f};                 // sliced: left, bottom, right, top in sprite pixels
  float pixelsPerUnitMultiplier = 1.0f;  // sliced: sprite pixels per canvas unit of the border

  // Sizes the rect to the sprite's pixel size (when the backend knows it).
  void SetNativeSize();
  void Populate(const UIDrawContext& ctx) override;

 private:
  void PopulateSliced(const UIDrawContext& ctx, const UIQuad& whole, Vector2 tex, Vector2 size) const;
};

}  // namespace Engine
