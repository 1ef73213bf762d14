/*
 * Forwards static calls to the PhysicsWorld of the current World, which PhysicsWorld::Of looks up
 * afresh on each call and adds if it is missing. Nothing is kept here between calls, so results
 * follow a change of current world.
 */
#pragma once
// Static access to the current world's 3D physics.

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

struct Physics {
  static Vector3 gravity() { return PhysicsWorld::Of().gravity(); }
  static void SetGravity(const Vector3& g) { PhysicsWorld::Of().SetGravity(g); }
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = 1e30f, uint32_t layerMask = PhysicsWorld::kDefaultRaycastLayers) {
    return PhysicsWorld::Of().Raycast(origin, direction, hit, maxDistance, layerMask);
  }
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true) {
    PhysicsWorld::Of().IgnoreCollision(a, b, ignore);
  }
  static bool GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsWorld::Of().GetIgnoreCollision(a, b);
  }
};

}  // namespace Engine
