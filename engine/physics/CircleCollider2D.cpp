/*
 * Turns a 2D circle into one Box2D fixture; the angle is ignored because turning a circle changes
 * nothing.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void CircleCollider2D::SetRadius(float value) {
  if (value == radius_) return;
  radius_ = value;
  MarkShapeDirty();
}

void CircleCollider2D::CreateFixtures(b2Body& body, const b2FixtureDef& def, const Vector2& centre,
                                      float /*angle*/, const Vector2& scale) {
  b2CircleShape circle;
  circle.m_p.Set(centre.x, centre.y);
  // The larger axis scale wins, as the shape stays round: radius 0.5 at scale (1, -3) gives 1.5.
  circle.m_radius = std::max(std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y)), 1e-3f);
  AddFixture(body, def, circle);
}

}  // namespace Engine
