/*
 * Copies text through character by character, keeping printable ASCII and valid UTF-8 and escaping
 * every other byte.
 */
#include "engine/core/Printable.h"

#include <cstdint>

namespace Engine {

namespace {

// Length of the well-formed UTF-8 sequence at the start of s that encodes a printable code point
// (not a C1 control, no overlong form, no surrogate), or 0.
std::size_t PrintableSequence(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = b(0);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // C0 and C1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (b(i) & 0x3Fu);
  }
  // Indexed by sequence length, the smallest code point that needs it: E0 80 80 decodes to 0,
  // below 0x800, and is rejected as overlong.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (cp < 0xA0) return 0;  // C1 controls
  return n;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxChars) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested before the next character is read, so text of exactly maxChars characters gets no
    // "...".
    if (chars == maxChars) {
      out += "...";
      break;
    }
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? PrintableSequence(text.substr(i)) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      // Skips one byte only, so valid text right after a bad byte is still recognised; a lone 1B
      // becomes \x1b.
      ++i;
    }
    ++chars;
  }
  return out;
}

}  // namespace Engine
