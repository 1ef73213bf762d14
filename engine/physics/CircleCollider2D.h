#pragma once
// 2D circle collider. Serialized fields: offset, radius.

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  bool IsCircle() const override { return true; }
  void BuildShape(b2Shape& out, const Vector2& centre, float angle, const Vector2& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
