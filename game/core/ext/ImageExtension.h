/*
 * Writes straight to the image's public colour and sprite fields, one channel or the whole value
 * at a time.
 */
#pragma once
// One-line edits of a UI image's colour and sprite.

#include "engine/ui/Image.h"

namespace Frostline::Ext {

struct ImageExtension {
  // Without an alpha argument the present alpha is kept, so a half-faded image stays half faded.
  static void SetColor(Engine::Image& g, float r, float gr, float b) { g.color = Engine::Color(r, gr, b, g.color.a); }
  static void SetColor(Engine::Image& g, float r, float gr, float b, float a) { g.color = Engine::Color(r, gr, b, a); }
  static void SetColorR(Engine::Image& g, float v) { g.color.r = v; }
  static void SetColorG(Engine::Image& g, float v) { g.color.g = v; }
  static void SetColorB(Engine::Image& g, float v) { g.color.b = v; }
  static void SetColorA(Engine::Image& g, float v) { g.color.a = v; }
  static void SetSprite(Engine::Image& g, const std::string& sprite) { g.sprite = sprite; }
  // Returns a reference to the image's own string, so it must not outlive the image.
  static const std::string& GetSprite(const Engine::Image& g) { return g.sprite; }
};

}  // namespace Frostline::Ext
