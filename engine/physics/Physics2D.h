/*
 * Forwards static 2D queries and gravity to whatever PhysicsWorld2D::Of returns at the time of the
 * call and holds no state itself. The default mask has all 32 bits set, so it excludes no layer.
 */
#pragma once
// Static access to the current world's 2D physics.

#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

struct Physics2D {
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = 1e30f,
                              uint32_t layerMask = 0xFFFFFFFFu) {
    return PhysicsWorld2D::Of().Raycast(origin, direction, distance, layerMask);
  }
  static Collider2D* OverlapPoint(const Vector2& point, uint32_t layerMask = 0xFFFFFFFFu) {
    return PhysicsWorld2D::Of().OverlapPoint(point, layerMask);
  }
  static Vector2 gravity() { return PhysicsWorld2D::Of().gravity(); }
  static void SetGravity(const Vector2& g) { PhysicsWorld2D::Of().SetGravity(g); }
};

}  // namespace Engine
