#pragma once
// 2D circle collider. Serialized fields: offset, radius.

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  void CreateFixtures(b2Body& body, const b2FixtureDef& def, const Vector2& centre, float angle,
                      const Vector2& scale) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
