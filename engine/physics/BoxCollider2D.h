#pragma once
// 2D box collider. Serialized fields: offset, size.

#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
 public:
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& value);

 protected:
  void CreateFixtures(b2Body& body, const b2FixtureDef& def, const Vector2& centre, float angle,
                      const Vector2& scale) override;

 private:
  Vector2 size_{1.0f};
};

}  // namespace Engine
