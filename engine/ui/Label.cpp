/*
 * Hands out the outline colour and distance when the material key ends in the exact,
 * case-sensitive suffix, and otherwise leaves both arguments untouched.
 */
#include "engine/ui/Label.h"

namespace Engine {

bool Label::StyleOutline(Color& color, Vector2& distance) const {
  static constexpr std::string_view kSuffix = " Outline";
  if (material.size() < kSuffix.size() ||
      material.compare(material.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return false;
  }
  color = outlineColor;
  distance = outlineDistance;
  return true;
}

}  // namespace Engine
