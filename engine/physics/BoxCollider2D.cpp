#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace Engine {

void BoxCollider2D::SetSize(const Vector2& value) {
  if (value == size_) return;
  size_ = value;
  MarkShapeDirty();
}

void BoxCollider2D::BuildShape(b2Shape& out, const Vector2& centre, float angle, const Vector2& scale) const {
  const Vector2 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector2(1e-3f));
  static_cast<b2PolygonShape&>(out).SetAsBox(half.x, half.y, b2Vec2(centre.x, centre.y), angle);
}

}  // namespace Engine
