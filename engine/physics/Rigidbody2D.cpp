/*
 * Holds the settings of a 2D body and passes them to Box2D. Each setter stores its value and calls
 * ApplySettings, which applies the whole set together and does nothing while there is no Box2D
 * body. Calls that set velocity or add force or torque run the world's Sync first, so they must
 * not be made from inside it. Angular velocity is in degrees outside and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Of(gameObject()->world()).Register(*this); }

void Rigidbody2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
  bodyType_ = value;
  ApplySettings();
}
void Rigidbody2D::SetMass(float value) {
  // Box2D replaces a mass of zero or less with 1, so the value is kept just above zero.
  mass_ = std::max(value, 1e-4f);
  ApplySettings();
}
void Rigidbody2D::SetGravityScale(float value) {
  gravityScale_ = value;
  ApplySettings();
}
void Rigidbody2D::SetDrag(float value) {
  drag_ = std::max(value, 0.0f);
  ApplySettings();
}
void Rigidbody2D::SetAngularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  ApplySettings();
}
void Rigidbody2D::SetFreezeRotation(bool value) {
  freezeRotation_ = value;
  ApplySettings();
}

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  switch (bodyType_) {
    case RigidbodyType2D::Dynamic:
      body_->SetType(b2_dynamicBody);
      break;
    case RigidbodyType2D::Kinematic:
      body_->SetType(b2_kinematicBody);
      break;
    case RigidbodyType2D::Static:
      body_->SetType(b2_staticBody);
      break;
  }
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation_);
  // Box2D gives mass to dynamic bodies only. The mass is set last because a change of type or of
  // fixed rotation makes Box2D recompute it from the fixtures.
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  // Fixtures have unit density; scale the result to the body's mass.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // Fixtures of area 4 have mass 4, so for mass_ 2 the factor is 0.5 and the inertia halves as
  // well; the centre of mass stays.
  const float k = md.mass > 0.0f ? mass_ / md.mass : mass_;
  md.mass = mass_;
  // Without fixture inertia a disc of radius 0.5 stands in: mass 2 gives 0.5 * 2 * 0.25 = 0.25.
  md.I = md.I > 0.0f ? md.I * k : 0.5f * mass_ * 0.25f;
  if (freezeRotation_) md.I = 0.0f;
  body_->SetMassData(&md);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return Vector2(0.0f);
  const b2Vec2 v = body_->GetLinearVelocity();
  return Vector2(v.x, v.y);
}

void Rigidbody2D::SetVelocity(const Vector2& v) {
  if (world_) world_->Sync();
  // No type check is needed, since kinematic bodies accept a velocity and Box2D ignores the call
  // for static ones.
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (world_) world_->Sync();
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  if (world_) world_->Sync();
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    // The `true` wakes a sleeping body, which would otherwise drop the force.
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  } else {
    body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (world_) world_->Sync();
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}

Vector2 Rigidbody2D::position() const {
  // Before a Box2D body exists, the transform's x and y are the answer.
  if (!body_) return Vector2(transform()->position());
  const b2Vec2 p = body_->GetPosition();
  return Vector2(p.x, p.y);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace Engine
