/*
 * Replaces the whole size or offset, or one axis of it, by handing the capsule a complete vector
 * each time.
 */
#pragma once
// One-line edits of a 2D capsule collider's size and offset.

#include "engine/physics/CapsuleCollider2D.h"

namespace Frostline::Ext {

struct CapsuleCollider2DExtension {
  static void SetSize(Engine::CapsuleCollider2D& c, float x, float y) { c.SetSize({x, y}); }
  static void SetSizeX(Engine::CapsuleCollider2D& c, float v) { c.SetSize({v, c.size().y}); }
  static void SetSizeY(Engine::CapsuleCollider2D& c, float v) { c.SetSize({c.size().x, v}); }
  static void SetOffset(Engine::CapsuleCollider2D& c, float x, float y) { c.SetOffset({x, y}); }
  // Reads the current y back, so on an offset of (1, 2) a v of 4 gives (4, 2).
  static void SetOffsetX(Engine::CapsuleCollider2D& c, float v) { c.SetOffset({v, c.offset().y}); }
  static void SetOffsetY(Engine::CapsuleCollider2D& c, float v) { c.SetOffset({c.offset().x, v}); }
};

}  // namespace Frostline::Ext
