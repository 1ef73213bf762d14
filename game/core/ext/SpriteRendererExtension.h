/*
 * Writes straight into the renderer's public fields, so each setter replaces just the part it
 * names and leaves the rest as it was.
 */
#pragma once
// One-line edits of a sprite renderer's colour, sprite and drawn size.

#include <memory>
#include "engine/render/SpriteRenderer.h"

namespace Frostline::Ext {

struct SpriteRendererExtension {
  // Carries the current alpha over, so a faded sprite stays faded when tinted; the overload below
  // replaces alpha too.
  static void SetColor(Engine::SpriteRenderer& g, float r, float gr, float b) { g.color = Engine::Color(r, gr, b, g.color.a); }
  static void SetColor(Engine::SpriteRenderer& g, float r, float gr, float b, float a) { g.color = Engine::Color(r, gr, b, a); }
  static void SetColorR(Engine::SpriteRenderer& g, float v) { g.color.r = v; }
  static void SetColorG(Engine::SpriteRenderer& g, float v) { g.color.g = v; }
  static void SetColorB(Engine::SpriteRenderer& g, float v) { g.color.b = v; }
  static void SetColorA(Engine::SpriteRenderer& g, float v) { g.color.a = v; }
  // The renderer takes over the caller's share of the sprite; passing null leaves it without one.
  static void SetSprite(Engine::SpriteRenderer& g, std::shared_ptr<Engine::Sprite> sprite) { g.sprite = std::move(sprite); }
  static void SetSizeX(Engine::SpriteRenderer& g, float v) { g.size.x = v; }
  static void SetSizeY(Engine::SpriteRenderer& g, float v) { g.size.y = v; }
};

}  // namespace Frostline::Ext
