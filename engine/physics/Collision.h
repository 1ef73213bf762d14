#pragma once
// The record handed to OnCollisionEnter / Stay / Exit: the other collider, where they touch and
// how fast they approached. Valid only during the callback (it points into per-step buffers).

#include <cstddef>
#include <span>

#include "engine/math/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point{0.0f};
  // Points from the other collider into this one (the direction this side is pushed).
  Vector3 normal{0.0f};
  // Negative while penetrating.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  // The other side of the contact.
  Collider* collider = nullptr;
  // The other side's rigid body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  // Other side's velocity minus this side's, sampled before the step that reported the contact.
  Vector3 relativeVelocity{0.0f};
  // Empty for exits.
  std::span<const ContactPoint> contacts;

  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace Engine
