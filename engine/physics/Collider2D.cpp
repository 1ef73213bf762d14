/*
 * Ties a 2D collider to its physics world. Enabling registers it, disabling or destroying it
 * unregisters it, and a changed field only marks it dirty while it is registered. Shapes add their
 * fixtures through here, and point tests run over that same list.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Of(gameObject()->world()).Register(*this); }

void Collider2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  MarkShapeDirty();
}

void Collider2D::SetOffset(const Vector2& value) {
  if (value == offset_) return;
  offset_ = value;
  MarkShapeDirty();
}

void Collider2D::MarkShapeDirty() {
  if (world_) world_->MarkDirty(*this);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  // Pending changes must reach Box2D first, or the test would use outdated fixtures.
  if (world_) world_->Sync();
  for (int i = 0; i < fixtureCount_; ++i)
    if (fixtures_[i]->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

void Collider2D::AddFixture(b2Body& body, const b2FixtureDef& def, const b2Shape& shape) {
  if (fixtureCount_ >= kMaxFixtures) return;
  // A copy, so one shared definition can serve several shapes.
  b2FixtureDef d = def;
  d.shape = &shape;
  fixtures_[fixtureCount_++] = body.CreateFixture(&d);
}

}  // namespace Engine
