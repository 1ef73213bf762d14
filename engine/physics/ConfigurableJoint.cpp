/*
 * Ties a joint's lifetime to its PhysicsWorld: enabling registers it, disabling or destroying
 * unregisters it, and changing it only marks it dirty, so the Bullet constraint is built or
 * rebuilt later, when the world next syncs.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() {
  if (world_) world_->Unregister(*this);
}

void ConfigurableJoint::OnEnable() { PhysicsWorld::Of(gameObject()->world()).Register(*this); }

void ConfigurableJoint::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody = body;
  Rebuild();
}

void ConfigurableJoint::Rebuild() {
  dirty_ = true;
  if (world_) world_->MarkJointDirty(*this);
}

}  // namespace Engine
