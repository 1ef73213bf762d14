#pragma once
// Base of the 3D colliders (box, sphere, capsule). A collider joins the physics world while it is
// enabled and its object active; it belongs to the nearest Rigidbody on its object or a parent,
// and is static otherwise. Every field may change at any time (the capsule's height and centre
// every step); the change reaches the physics before the next step or query.
//
// Serialized fields: enabled, isTrigger, center (+ each shape's own list).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace Engine {

class PhysicsWorld;
struct PhysicsWorldImpl;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  void SetEnabled(bool value) { SetEnabledInternal(value); }

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // Shape centre in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);

  // The rigid body this collider moves with, or null while static (or not in the world).
  Rigidbody* attachedRigidbody() const { return body_; }
  // True while registered with a physics world.
  bool inWorld() const { return world_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Shape parameters changed: refresh before the next step or query.
  void MarkShapeDirty();

  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  friend class PhysicsWorldDynamics;
  // Creates the Bullet shape for the given world scale (the caller owns it).
  virtual btCollisionShape* CreateShape(const Vector3& scale) const = 0;
  // Updates `shape` in place for new parameters; false when a new shape is needed.
  virtual bool UpdateShape(btCollisionShape& shape, const Vector3& scale) const = 0;
  // Volume at the given scale, to weigh the centre of mass of a body with several colliders.
  virtual float Volume(const Vector3& scale) const = 0;

 private:
  bool isTrigger_ = false;
  Vector3 center_{0.0f};

  // Physics-world state (owned and maintained by PhysicsWorld).
  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  btCollisionShape* shape_ = nullptr;
  btCollisionObject* object_ = nullptr;  // own object when standalone (static or attached trigger)
  int childIndex_ = -1;                  // index in the body's compound when a solid body part
  bool shapeDirty_ = false;
  bool topologyDirty_ = false;  // trigger flag changed: standalone <-> compound
  Vector3 builtScale_{1.0f};
};

}  // namespace Engine
