#pragma once
// A sprite, or a plain colour when it has none.

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
 public:
  std::string sprite;  // sprite key; empty draws plain colour

  // Sizes the rect to the sprite's pixel size (when the backend knows it).
  void SetNativeSize();
  void Populate(const UIDrawContext& ctx) override;
};

}  // namespace Engine
