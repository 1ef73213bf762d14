/*
 * Declares a box shape whose size is the full edge length before the object's scale; changing it
 * marks the Bullet shape for a refresh.
 */
#pragma once
// Box collider. Serialized fields: center, size.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& value);

 protected:
  btCollisionShape* CreateShape(const Vector3& scale) const override;
  bool UpdateShape(btCollisionShape& shape, const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;

 private:
  Vector3 size_{1.0f};
};

}  // namespace Engine
