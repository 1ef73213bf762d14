#pragma once
// Whether two Bullet shapes overlap (internal to the physics module). Trigger pairs need only
// that answer, not contact points, so they skip Bullet's narrow phase (GJK and, once the shapes
// interpenetrate, EPA every step) and its persistent manifolds.
//
// The answer matches what Bullet's own contact generation reports as touching (a contact at
// distance <= 0): spheres and capsules are a point or segment with a radius; a box against a
// box is two sharp boxes (Bullet's box-box test); a box against a sphere or capsule is the box's
// core rounded by its collision margin (Bullet's GJK sees it so). Other convex shapes fall back
// to GJK.

class btCollisionShape;
class btTransform;

namespace Engine::PhysicsDetail {

bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb);

}  // namespace Engine::PhysicsDetail
