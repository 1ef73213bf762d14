/*
 * A small colour value type whose operations return new colours and can run at compile time. Byte
 * and hex input is scaled to floats on the way in, with FromHex splitting its value and passing
 * the parts to FromBytes. Lerp limits t and leaves the blending to LerpUnclamped.
 */
#pragma once
// RGBA colour with four float channels in [0, 1] (not clamped by arithmetic).

#include <cstdint>

namespace Engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // From 8-bit channels, as colour pickers give them.
  static constexpr Color FromBytes(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
    return Color(r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f);
  }
  // From 0xRRGGBB or 0xRRGGBBAA (hasAlpha) hex values.
  static constexpr Color FromHex(uint32_t hex, bool hasAlpha = false) {
    // Each cast keeps only the low 8 bits of the shifted value: 0xFF8000 gives 255, 128, 0 and
    // full alpha. Without hasAlpha the top byte is ignored.
    return hasAlpha ? FromBytes(uint8_t(hex >> 24), uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex))
                    : FromBytes(uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex));
  }

  static constexpr Color White() { return Color(1, 1, 1, 1); }
  static constexpr Color Black() { return Color(0, 0, 0, 1); }
  static constexpr Color Clear() { return Color(0, 0, 0, 0); }
  static constexpr Color Red() { return Color(1, 0, 0, 1); }
  static constexpr Color Green() { return Color(0, 1, 0, 1); }
  static constexpr Color Blue() { return Color(0, 0, 1, 1); }
  static constexpr Color Yellow() { return Color(1, 0.92f, 0.016f, 1); }

  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

  // Interpolation with t clamped to [0, 1].
  static constexpr Color Lerp(const Color& a0, const Color& b0, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a0, b0, t);
  }
  static constexpr Color LerpUnclamped(const Color& a0, const Color& b0, float t) {
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 2 gives 1.0.
    return Color(a0.r + (b0.r - a0.r) * t, a0.g + (b0.g - a0.g) * t, a0.b + (b0.b - a0.b) * t,
                 a0.a + (b0.a - a0.a) * t);
  }

  constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
  // Scales alpha too, so halving an opaque colour also makes it half transparent.
  constexpr Color operator*(float s) const { return Color(r * s, g * s, b * s, a * s); }
  constexpr Color operator+(const Color& o) const { return Color(r + o.r, g + o.g, b + o.b, a + o.a); }
  // Alpha is subtracted as well: two opaque colours leave an alpha of 0.
  constexpr Color operator-(const Color& o) const { return Color(r - o.r, g - o.g, b - o.b, a - o.a); }
  constexpr bool operator==(const Color& o) const = default;
};

}  // namespace Engine
