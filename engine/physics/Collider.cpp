#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject()->world()).Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  // A trigger on a body is its own Bullet object, a solid one part of the body's shape.
  if (PhysicsWorld* w = world_) {
    w->Unregister(*this);
    w->Register(*this);
  }
}

void Collider::SetCenter(const Vector3& value) {
  if (value == center_) return;
  center_ = value;
  MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
  if (world_) world_->MarkShapeDirty(*this);
}

}  // namespace Engine
