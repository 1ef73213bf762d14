#pragma once
// Capsule collider: a cylinder with hemispherical caps along `direction` (0 = X, 1 = Y, 2 = Z).
// `height` is the full length including both caps; below 2 x radius the capsule is a sphere.
// Serialized fields: center, radius, height, direction.

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int value);

 protected:
  btCollisionShape* CreateShape(const Vector3& scale) const override;
  bool UpdateShape(btCollisionShape& shape, const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;

 private:
  // Scaled radius and half length of the cylinder part.
  void Scaled(const Vector3& scale, float& radius, float& halfCylinder) const;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace Engine
