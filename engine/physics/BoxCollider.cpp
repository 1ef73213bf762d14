/*
 * Builds and resizes the Bullet box of a collider. Creation makes a placeholder unit box and
 * passes it to the in-place update, so both share one sizing rule.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace Engine {

using namespace PhysicsDetail;

void BoxCollider::SetSize(const Vector3& value) {
  if (value == size_) return;
  size_ = value;
  MarkShapeDirty();
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& scale) const {
  auto* box = new btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
  UpdateShape(*box, scale);
  return box;
}

bool BoxCollider::UpdateShape(btCollisionShape& shape, const Vector3& scale) const {
  auto& box = static_cast<btBoxShape&>(shape);
  const Vector3 half = glm::max(Abs(size_ * scale) * 0.5f, Vector3(1e-4f));
  // Bullet keeps the margin inside the box; thin boxes need a thinner margin.
  const float margin = std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z}));
  box.setMargin(margin);
  // Implicit dimensions exclude the margin, and setMargin adjusts them itself, so they are set
  // last: half extents of 0.5 give margin 0.04 and 0.46 here.
  box.setImplicitShapeDimensions(ToBt(half) - btVector3(margin, margin, margin));
  return true;
}

float BoxCollider::Volume(const Vector3& scale) const {
  const Vector3 s = Abs(size_ * scale);
  return s.x * s.y * s.z;
}

}  // namespace Engine
