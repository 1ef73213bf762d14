/*
 * Assembles a capsule from Box2D fixtures: a box for the straight part and a circle at each end,
 * all turned by the same angle. The size is scaled and floored first, then split into width and
 * length by direction.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider2D::SetSize(const Vector2& value) {
  if (value == size_) return;
  size_ = value;
  MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
  if (value == direction_) return;
  direction_ = value;
  MarkShapeDirty();
}

void CapsuleCollider2D::CreateFixtures(b2Body& body, const b2FixtureDef& def, const Vector2& centre, float angle,
                                       const Vector2& scale) {
  const Vector2 full = glm::max(glm::abs(size_ * scale), Vector2(2e-3f));
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float across = vertical ? full.x : full.y;
  const float along = vertical ? full.y : full.x;
  // A capsule shorter than it is wide is a circle as wide as the capsule.
  const float radius = across * 0.5f;
  // A vertical size of (0.5, 1) gives radius 0.25 and 0.25 here, so the caps sit 0.25 either side
  // of the centre.
  const float straight = std::max(along * 0.5f - radius, 0.0f);  // half the straight part
  const Vector2 axis = vertical ? Vector2(-std::sin(angle), std::cos(angle)) : Vector2(std::cos(angle), std::sin(angle));
  // Uses the same threshold as the loop's break below, so the box is left out exactly when one
  // circle is enough.
  if (straight > 1e-4f) {
    b2PolygonShape box;
    box.SetAsBox(vertical ? radius : straight, vertical ? straight : radius, b2Vec2(centre.x, centre.y), angle);
    AddFixture(body, def, box);
  }
  for (float side : {-1.0f, 1.0f}) {
    b2CircleShape cap;
    const Vector2 at = centre + axis * (straight * side);
    cap.m_p.Set(at.x, at.y);
    cap.m_radius = radius;
    AddFixture(body, def, cap);
    if (straight <= 1e-4f) break;  // both ends meet: one circle
  }
}

}  // namespace Engine
