/*
 * Assigns the colour field directly, either whole or by single channel, leaving the other channels
 * as they are.
 */
#pragma once
// One-line edits of a raw image's colour.

#include "engine/ui/RawImage.h"

namespace Frostline::Ext {

struct RawImageExtension {
  // Carries the current alpha over; use the four-value form to replace it too.
  static void SetColor(Engine::RawImage& g, float r, float gr, float b) { g.color = Engine::Color(r, gr, b, g.color.a); }
  static void SetColor(Engine::RawImage& g, float r, float gr, float b, float a) { g.color = Engine::Color(r, gr, b, a); }
  static void SetColorR(Engine::RawImage& g, float v) { g.color.r = v; }
  static void SetColorG(Engine::RawImage& g, float v) { g.color.g = v; }
  static void SetColorB(Engine::RawImage& g, float v) { g.color.b = v; }
  static void SetColorA(Engine::RawImage& g, float v) { g.color.a = v; }
};

}  // namespace Frostline::Ext
