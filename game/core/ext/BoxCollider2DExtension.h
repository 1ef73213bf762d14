/*
 * Writes go through the collider's SetSize and SetOffset, and the single-axis forms read the
 * current value back first to keep the other axis.
 */
#pragma once
// One-line edits of a 2D box collider's size and offset.

#include "engine/physics/BoxCollider2D.h"

namespace Frostline::Ext {

struct BoxCollider2DExtension {
  static void SetSize(Engine::BoxCollider2D& c, float x, float y) { c.SetSize({x, y}); }
  // On a size of (1, 2), a v of 3 gives (3, 2).
  static void SetSizeX(Engine::BoxCollider2D& c, float v) { c.SetSize({v, c.size().y}); }
  static void SetSizeY(Engine::BoxCollider2D& c, float v) { c.SetSize({c.size().x, v}); }
  static void SetOffset(Engine::BoxCollider2D& c, float x, float y) { c.SetOffset({x, y}); }
  static void SetOffsetX(Engine::BoxCollider2D& c, float v) { c.SetOffset({v, c.offset().y}); }
  static void SetOffsetY(Engine::BoxCollider2D& c, float v) { c.SetOffset({c.offset().x, v}); }
};

}  // namespace Frostline::Ext
