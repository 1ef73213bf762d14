#pragma once
// 2D capsule collider: a box of `size` whose two ends along `direction` are half circles.
// Serialized fields: offset, size, direction. Box2D has no capsule, so it is a box and two circles
// (one circle when the capsule is no longer than it is wide).

#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace Engine {

enum class CapsuleDirection2D : int32_t { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
 public:
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& value);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D value);

 protected:
  void CreateFixtures(b2Body& body, const b2FixtureDef& def, const Vector2& centre, float angle,
                      const Vector2& scale) override;

 private:
  Vector2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace Engine
