/*
 * Turns a 2D box into one polygon fixture, halving the scaled size because Box2D takes half
 * extents.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace Engine {

void BoxCollider2D::SetSize(const Vector2& value) {
  if (value == size_) return;
  size_ = value;
  MarkShapeDirty();
}

void BoxCollider2D::CreateFixtures(b2Body& body, const b2FixtureDef& def, const Vector2& centre, float angle,
                                   const Vector2& scale) {
  // The floor keeps a zero size or scale from giving a degenerate polygon.
  const Vector2 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector2(1e-3f));
  b2PolygonShape shape;
  shape.SetAsBox(half.x, half.y, b2Vec2(centre.x, centre.y), angle);
  AddFixture(body, def, shape);
}

}  // namespace Engine
