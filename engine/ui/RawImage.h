#pragma once
// A whole texture (a content texture or a run-time render texture) with a UV rectangle.

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
 public:
  std::string texture;          // texture key
  uintptr_t textureHandle = 0;  // run-time texture (render texture); wins over the key when set
  Rect uvRect{0, 0, 1, 1};

  void SetNativeSize();
  void Populate(const UIDrawContext& ctx) override;
};

}  // namespace Engine
