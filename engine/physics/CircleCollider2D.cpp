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

void CircleCollider2D::BuildShape(b2Shape& out, const Vector2& centre, float /*angle*/,
                                  const Vector2& scale) const {
  auto& circle = static_cast<b2CircleShape&>(out);
  circle.m_p.Set(centre.x, centre.y);
  circle.m_radius = std::max(std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y)), 1e-3f);
}

}  // namespace Engine
