/*
 * Estimates text size without a font, for backends that do not measure text themselves.
 */
#include "engine/ui/UIGraphics.h"

#include <algorithm>

namespace Engine {

Vector2 UIGraphics::MeasureText(std::string_view /*font*/, float fontSize, std::string_view text,
                                float lineSpacing) {
  return MonospaceMeasure(fontSize, text, lineSpacing);
}

// The widest line counts: "ab\ncde" at size 10 and spacing 1 gives 3 x 5 = 15 wide and 2 x 10 = 20
// tall. A trailing newline adds a line.
Vector2 UIGraphics::MonospaceMeasure(float fontSize, std::string_view text, float lineSpacing) {
  if (text.empty()) return Vector2(0.0f);
  int lines = 1;
  int column = 0;
  int widest = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      ++lines;
      column = 0;
      continue;
    }
    if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
    widest = std::max(widest, ++column);
  }
  return Vector2(static_cast<float>(widest) * 0.5f * fontSize,
                 static_cast<float>(lines) * fontSize * lineSpacing);
}

}  // namespace Engine
