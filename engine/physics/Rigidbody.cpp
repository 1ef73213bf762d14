/*
 * Keeps a body's settings in plain fields and copies them into the Bullet body while there is one,
 * so setters also work before enabling. Enabling registers with the physics world; disabling or
 * destruction leaves it. Calls that push the body or set its velocity first let the world bring
 * its structure up to date, give up unless the body is dynamic and simulated, and wake it last.
 * Changes of mass run through ApplyMassProps, which also reapplies the axis locks and gravity.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using namespace PhysicsDetail;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject()->world()).Register(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::SetMass(float value) {
  // The floor keeps the mass positive, because Bullet reads a mass of zero as a static body.
  mass_ = std::max(value, 1e-7f);
  ApplyMassProps();
}

void Rigidbody::SetDrag(float value) {
  drag_ = std::max(value, 0.0f);
  // Bullet takes both dampings in one call and in the range 0 to 1. The field keeps the full
  // value: after SetDrag(3), drag() returns 3 while the body gets 1.
  if (body_) body_->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  if (body_) body_->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (!body_) return;
  if (value) {
    // The flag decides whether Bullet gives the body the world's gravity when it is added or the
    // world's gravity changes, so it has to agree with the value set here.
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBt(world_->gravity()));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::SetIsKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  // Unlike SetMass, this leaves the Bullet body as it is and only tells the world, though
  // isKinematic() gives the new value at once.
  if (world_) world_->MarkBodyDirty(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  constraints_ = value;
  ApplyFactors();
}

void Rigidbody::ApplyMassProps() {
  if (!body_) return;
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
    // A zero mass makes setMassProps raise the static flag, so the flags come after it; in the
    // other order the static flag would stay on.
    body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet skips sleeping bodies when it derives kinematic motion, so this one must not fall
    // asleep.
    body_->setActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (!parts_.empty()) {
      compound_->calculateLocalInertia(mass_, inertia);
    } else {
      // No solid shape: inertia of a unit sphere keeps torques meaningful.
      const btScalar i = 0.4f * mass_ * 0.25f;
      // With mass 2 each axis gets 0.4 * 2 * 0.25 = 0.2, as for a solid sphere of radius 0.5.
      inertia.setValue(i, i, i);
    }
    // Only the kinematic flag needs clearing by hand; setMassProps drops the static one when the
    // mass is not zero.
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(mass_, inertia);
    // The plain setActivationState cannot leave DISABLE_DEACTIVATION. Without the forced change a
    // body turned dynamic would never sleep.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
  }
  // Bullet caches the world-space inverse inertia, so it is rebuilt from the new local values and
  // the current rotation.
  body_->updateInertiaTensor();
  ApplyFactors();
  SetUseGravity(useGravity_);
}

void Rigidbody::ApplyFactors() {
  if (!body_) return;
  auto free = [&](RigidbodyConstraints f) { return HasFlag(constraints_, f) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
  body_->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
}

// Asks the world's switch directly instead of reading parked_, so forces and velocities are
// refused as soon as the switch goes off.
bool Rigidbody::Parked() const { return cosmetic_ && !isKinematic_ && world_ && !world_->simulateCosmetic; }

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vec3::zero; }

void Rigidbody::SetVelocity(const Vector3& v) {
  // Colliders added since the last step change the body (mass, inertia) that the calls below use.
  if (world_) world_->SyncStructure();
  if (!body_ || isKinematic_ || Parked()) return;
  body_->setLinearVelocity(ToBt(v));
  // Bullet does not wake a sleeping body when its velocity is set.
  body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBt(body_->getAngularVelocity()) : Vec3::zero;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (world_) world_->SyncStructure();
  if (!body_ || isKinematic_ || Parked()) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (world_) world_->SyncStructure();
  if (!body_ || isKinematic_ || Parked()) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides forces by the mass; multiplying first cancels that. An acceleration of 3 on
      // mass 2 is passed as a force of 6.
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Bullet applies the axis factors to forces and impulses but not to a velocity set directly,
      // so frozen axes are masked here.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (world_) world_->SyncStructure();
  if (!body_ || isKinematic_ || Parked()) return;
  const btVector3 t = ToBt(torque);
  // Mass-independent modes scale by the world inertia tensor, so every body turns alike.
  auto inertia = [&]() {
    const btVector3 inv = body_->getInvInertiaDiagLocal();
    // An axis with zero inverse inertia cannot be turned; it gets 0 here instead of a division by
    // zero.
    const btVector3 local(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                          inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = body_->getWorldTransform().getBasis();
    // Scaling the columns of R by the local inertia and multiplying by R transposed gives R * I *
    // R^T, the inertia in world axes.
    return r.scaled(local) * r.transpose();
  };
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body_->applyTorque(inertia() * t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (world_) world_->SyncStructure();
  if (!body_ || isKinematic_) return;
  const Vector3 centre = position - Vector3(0.0f, upwardsModifier, 0.0f);
  const Vector3 com = worldCenterOfMass();
  const Vector3 offset = com - centre;
  const float distance = glm::length(offset);
  // The cut-off is measured from the real position, but the falloff from the lowered centre. A
  // body inside the radius can thus be farther than `radius` from that centre, and the clamp below
  // keeps its push from turning into a pull.
  if (radius > 0.0f && glm::length(com - position) > radius) return;
  const float falloff = radius > 0.0f ? std::max(0.0f, 1.0f - distance / radius) : 1.0f;
  // With the blast at the origin, upwardsModifier 4, radius 10 and the body at (3, 0, 0), the
  // offset is (3, 4, 0), the distance 5, the falloff 0.5 and the direction (0.6, 0.8, 0). A body
  // right at the centre has no direction and goes up.
  const Vector3 dir = distance > kEpsilon ? offset / distance : Vec3::up;
  AddForce(dir * (explosionForce * falloff), mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (body_) return FromBt(body_->getCenterOfMassPosition());
  return transform()->TransformPoint(centerOfMass_);
}

bool Rigidbody::IsSleeping() const {
  return body_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!body_ || isKinematic_ || Parked()) return;
  // Velocities are cleared first, or the body would resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_ && !isKinematic_ && !Parked()) body_->activate(true);
}

// Writes the transform only; the Bullet body is not touched here.
void Rigidbody::MovePosition(const Vector3& position) { transform()->SetPosition(position); }

void Rigidbody::MoveRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

}  // namespace Engine
