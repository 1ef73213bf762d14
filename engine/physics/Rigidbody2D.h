#pragma once
// A Box2D body in the XY plane. Kinematic and static bodies follow their transform; dynamic ones
// write position (x, y) and rotation about Z back after each step (z is kept).
//
// Serialized fields: bodyType, mass, gravityScale, drag, angularDrag, freezeRotation.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class b2Body;

namespace Engine {

class PhysicsWorld2D;

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D value);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  float mass() const { return mass_; }
  void SetMass(float value);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float value);
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool value);

  Vector2 velocity() const;
  void SetVelocity(const Vector2& v);
  // Degrees per second about Z.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  Vector2 position() const;
  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  void ApplySettings();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;

  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  Vector3 writtenPosition_{0.0f};
  Quaternion writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
