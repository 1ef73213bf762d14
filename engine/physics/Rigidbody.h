#pragma once
// A Bullet rigid body driven by (kinematic) or driving (dynamic) its object's transform.
// The solid colliders on its object and children form its shape; trigger colliders below it
// move with it and report as part of it. Velocities are world space; angular ones in rad/s.
//
// Serialized fields: mass, drag, angularDrag, useGravity, isKinematic, interpolation, constraints,
// cosmetic.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;
class btCompoundShape;

namespace Engine {

class Collider;
class PhysicsWorld;
struct PhysicsWorldImpl;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float value);
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  // Stored for the renderer's smoothing; the transform always gets the pose of the last step.
  void SetInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints value);
  // A cosmetic body moves only for the picture (swinging hair and ribbons): nothing in play reads
  // its pose. While its world draws nothing (PhysicsWorld::simulateCosmetic off) it is left out of
  // the simulation: it keeps the pose its parents give it and ignores forces and velocities.
  bool cosmetic() const { return cosmetic_; }
  void SetCosmetic(bool value) { cosmetic_ = value; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  // World-space force at the centre of mass.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Force in the body's local space.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`, scaled linearly from full strength at the centre to zero
  // at `radius` (radius 0: no falloff). The centre is lowered by `upwardsModifier` so bodies are
  // thrown up. Applied at the centre of mass; bodies beyond the radius are untouched.
  void AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // Centre of mass in world space (volume-weighted centre of the solid colliders, else the pivot).
  Vector3 worldCenterOfMass() const;
  // Centre of mass in the object's local space.
  const Vector3& centerOfMass() const { return centerOfMass_; }

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Moves a kinematic body (the transform is its source); for a dynamic body it teleports.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  friend class PhysicsWorldDynamics;
  friend class ConfigurableJoint;
  void ApplyMassProps();
  void ApplyFactors();
  bool Parked() const;  // cosmetic while the world does not simulate those

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool cosmetic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  // Physics-world state (maintained by PhysicsWorld).
  PhysicsWorld* world_ = nullptr;
  btRigidBody* body_ = nullptr;
  btCompoundShape* compound_ = nullptr;
  std::vector<Collider*> parts_;  // solid colliders, by compound child index
  Vector3 centerOfMass_{0.0f};
  Vector3 preStepVelocity_{0.0f};
  Vector3 writtenPosition_{0.0f};
  Quaternion writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool compoundDirty_ = true;
  bool inBulletWorld_ = false;
  bool parked_ = false;  // left out of Bullet's simulation (DISABLE_SIMULATION)
};

}  // namespace Engine
