#pragma once
// Where a block of text sits inside its box. Shared by the text layout, the overlay, 3D text and the
// UI toolkit, so one value flows from a UI text to the glyph layout unchanged.

#include <cstdint>

namespace Engine {

enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
  Max
};

}  // namespace Engine
