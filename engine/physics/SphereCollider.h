/*
 * Declares a sphere collider whose radius starts at 0.5, with overrides that create a Bullet
 * shape, update an existing one and give a volume, each for a given scale.
 */
#pragma once
// Sphere collider. Serialized fields: center, radius.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  btCollisionShape* CreateShape(const Vector3& scale) const override;
  bool UpdateShape(btCollisionShape& shape, const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
