/*
 * Builds, resizes and measures a Bullet sphere, taking each radius from ScaledRadius so that shape
 * and volume agree.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
float ScaledRadius(float r, const Vector3& scale) {
  const Vector3 s = Abs(scale);
  // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, -3, 2) gives
  // 1.5. The floor prevents a zero-sized shape.
  return std::max(std::abs(r) * std::max({s.x, s.y, s.z}), 1e-4f);
}
}  // namespace

void SphereCollider::SetRadius(float value) {
  if (value == radius_) return;
  radius_ = value;
  MarkShapeDirty();
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& scale) const {
  return new btSphereShape(ScaledRadius(radius_, scale));
}

bool SphereCollider::UpdateShape(btCollisionShape& shape, const Vector3& scale) const {
  // The cast relies on the shape coming from CreateShape.
  static_cast<btSphereShape&>(shape).setUnscaledRadius(ScaledRadius(radius_, scale));
  return true;
}

float SphereCollider::Volume(const Vector3& scale) const {
  const float r = ScaledRadius(radius_, scale);
  return 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace Engine
