#pragma once
// A joint between this object's Rigidbody and `connectedBody` (or the world when none), on
// Bullet's 6-degree-of-freedom spring constraint: per axis the motion is locked, limited or free;
// springs pull the joint back to the pose it had when it was built (hair and ribbon bones).
// Axes are the body's local axes at the anchor. Angles are degrees.
//
// Serialized fields: connectedBody, anchor, xMotion, yMotion, zMotion, angularXMotion,
// angularYMotion, angularZMotion, linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit,
// angularZLimit, linearSpring, linearDamper, angularSpring, angularDamper.
// Fields are read when the joint is built; call Rebuild() after changing them on a live joint.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class btGeneric6DofSpring2Constraint;

namespace Engine {

class Rigidbody;
class PhysicsWorld;
struct PhysicsWorldImpl;

enum class ConfigurableJointMotion : int32_t { Locked = 0, Limited = 1, Free = 2 };

class ConfigurableJoint : public Component {
 public:
  ConfigurableJoint();
  ~ConfigurableJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0.0f};  // in this object's local space
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  float linearLimit = 0.0f;  // symmetric distance on each limited axis
  float lowAngularXLimit = 0.0f;
  float highAngularXLimit = 0.0f;
  float angularYLimit = 0.0f;  // symmetric, at most 90
  float angularZLimit = 0.0f;  // symmetric
  float linearSpring = 0.0f;   // stiffness, N/m; 0 = none
  float linearDamper = 0.0f;
  float angularSpring = 0.0f;  // stiffness, N m/rad; 0 = none
  float angularDamper = 0.0f;

  void SetConnectedBody(Rigidbody* body);
  // Rebuilds the constraint from the fields (the current pose becomes the rest pose).
  void Rebuild();
  bool built() const { return constraint_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  PhysicsWorld* world_ = nullptr;
  btGeneric6DofSpring2Constraint* constraint_ = nullptr;
  Rigidbody* builtBody_ = nullptr;
  Rigidbody* builtConnected_ = nullptr;
  bool dirty_ = true;
};

}  // namespace Engine
