/*
 * Keeps a Bullet capsule in step with radius, height and axis. One helper turns the scaled fields
 * into a radius and half the cylinder length; creation, in-place update and volume all use it, so
 * they agree. Setters mark the shape dirty only when a value really changes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace Engine {

using namespace PhysicsDetail;

void CapsuleCollider::SetRadius(float value) {
  if (value == radius_) return;
  radius_ = value;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float value) {
  if (value == height_) return;
  height_ = value;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int value) {
  if (value < 0 || value > 2) {
    Log::Error("CapsuleCollider direction must be 0, 1 or 2, got " + std::to_string(value));
    return;
  }
  if (value == direction_) return;
  direction_ = value;
  MarkShapeDirty();
}

void CapsuleCollider::Scaled(const Vector3& scale, float& radius, float& halfCylinder) const {
  const Vector3 s = Abs(scale);
  const int a = (direction_ + 1) % 3;
  const int b = (direction_ + 2) % 3;
  // The wider cross axis sets the radius, since the capsule stays round: radius 0.5 and height 2
  // along Y at scale (1, 2, 3) give radius 1.5 and half cylinder 2 - 1.5 = 0.5.
  radius = std::max(std::abs(radius_) * std::max(s[a], s[b]), 1e-4f);
  halfCylinder = std::max(0.5f * std::abs(height_) * s[direction_] - radius, 0.0f);
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& scale) const {
  float r = 0.0f;
  float half = 0.0f;
  Scaled(scale, r, half);
  switch (direction_) {
    case 0:
      return new btCapsuleShapeX(r, 2.0f * half);
    case 2:
      return new btCapsuleShapeZ(r, 2.0f * half);
    default:
      return new btCapsuleShape(r, 2.0f * half);
  }
}

bool CapsuleCollider::UpdateShape(btCollisionShape& shape, const Vector3& scale) const {
  auto& capsule = static_cast<btCapsuleShape&>(shape);
  float r = 0.0f;
  float half = 0.0f;
  Scaled(scale, r, half);
  // The radius is the capsule's margin, fixed at construction; only the length changes in place
  // (the skater's attack capsule is stretched every step, which must not allocate).
  if (capsule.getUpAxis() != direction_ || capsule.getRadius() != r) return false;
  // Bullet keeps the radius on the cross axes and half the cylinder length on the main one.
  btVector3 dims(r, r, r);
  dims[direction_] = half;
  capsule.setImplicitShapeDimensions(dims);
  return true;
}

float CapsuleCollider::Volume(const Vector3& scale) const {
  float r = 0.0f;
  float half = 0.0f;
  Scaled(scale, r, half);
  // Cylinder plus two caps, which together make one full sphere.
  return kPi * r * r * (2.0f * half) + 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace Engine
