/*
 * Each edit passes a whole vector to the collider's SetSize or SetCenter, with the axes not named
 * filled from its current value.
 */
#pragma once
// One-line edits of a box collider's size and centre.

#include "engine/physics/BoxCollider.h"

namespace Frostline::Ext {

struct BoxColliderExtension {
  static void SetSize(Engine::BoxCollider& c, float x, float y, float z) { c.SetSize({x, y, z}); }
  static void SetSizeX(Engine::BoxCollider& c, float v) { c.SetSize({v, c.size().y, c.size().z}); }
  static void SetSizeY(Engine::BoxCollider& c, float v) { c.SetSize({c.size().x, v, c.size().z}); }
  static void SetSizeZ(Engine::BoxCollider& c, float v) { c.SetSize({c.size().x, c.size().y, v}); }
  static void SetCenter(Engine::BoxCollider& c, float x, float y, float z) { c.SetCenter({x, y, z}); }
  // The three SetOffset forms change the same centre that SetCenter writes; on a centre of (1, 2,
  // 3), a v of 5 here gives (5, 2, 3).
  static void SetOffsetX(Engine::BoxCollider& c, float v) { c.SetCenter({v, c.center().y, c.center().z}); }
  static void SetOffsetY(Engine::BoxCollider& c, float v) { c.SetCenter({c.center().x, v, c.center().z}); }
  static void SetOffsetZ(Engine::BoxCollider& c, float v) { c.SetCenter({c.center().x, c.center().y, v}); }
};

}  // namespace Frostline::Ext
