/*
 * Steering helpers that keep no state of their own: they work on the hub, transform and vectors
 * passed in. A walking frame flattens the current forward, turns it by a limited angle, sets the
 * velocity along the result and then faces that way. A zero vector stands for no direction
 * throughout.
 */
#include "game/actor/enemy/EnemyMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/actor/Provider.h"

namespace Frostline::App::Game::Actor::EnemyMotion {

using Engine::Vector3;

float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vector3 HorizontalDirection(const Vector3& from, const Vector3& to) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  const float len = std::hypot(dx, dz);
  // The threshold avoids dividing by a length near zero.
  return len > 1e-6f ? Vector3(dx / len, 0.0f, dz / len) : Vector3(0.0f);
}

Vector3 TurnTowards(const Vector3& forward, const Vector3& to, float maxRadians) {
  if (to.x == 0.0f && to.z == 0.0f) return forward;
  // With x as the first argument, heading 0 points along +z, which matches the sin and cos order
  // used below.
  const float from = std::atan2(forward.x, forward.z);
  const float target = std::atan2(to.x, to.z);
  // Wraps the difference into -pi to pi so the turn takes the short way: from 170 to -170 degrees
  // is -340, which becomes 20.
  float delta = std::remainder(target - from, 2.0f * static_cast<float>(M_PI));
  delta = std::clamp(delta, -maxRadians, maxRadians);
  const float heading = from + delta;
  return {std::sin(heading), 0.0f, std::cos(heading)};
}

void Face(Provider& hub, Engine::Transform& self, const Vector3& direction) {
  if (direction.x == 0.0f && direction.z == 0.0f) return;
  const Engine::Quaternion q = Engine::Quat::LookRotation(Vector3(direction.x, 0.0f, direction.z));
  if (Engine::Rigidbody* body = hub.Rigid.Get()) body->MoveRotation(q);
  // The transform is set as well, so an actor without a body still turns.
  self.SetRotation(q);
}

void WalkTowards(Provider& hub, Engine::Transform& self, const Vector3& point, float moveSpeed, float rotSpeed) {
  const Vector3 d = HorizontalDirection(self.position(), point);
  const Vector3 f0 = self.forward();
  const Vector3 flat = HorizontalDirection(Vector3(0.0f), Vector3(f0.x, 0.0f, f0.z));
  // A forward pointing straight up or down flattens to zero, so the wanted direction takes its
  // place. At rotSpeed 1 a 0.02 s frame allows about 0.063 rad, or 3.6 degrees.
  const Vector3 forward = TurnTowards(flat.x == 0.0f && flat.z == 0.0f ? d : flat, d,
                                      Engine::Time::deltaTime() * rotSpeed * static_cast<float>(M_PI));
  if (Engine::Rigidbody* body = hub.Rigid.Get()) {
    const Vector3 v = body->velocity();
    // Velocity follows the turned forward, not the direct line, so the walk curves towards the
    // point.
    body->SetVelocity({forward.x * moveSpeed, v.y, forward.z * moveSpeed});
  }
  if (hub.Data) hub.Data->MoveRate = 1.0f;
  Face(hub, self, forward);
}

void Stop(Provider& hub) {
  if (Engine::Rigidbody* body = hub.Rigid.Get()) body->SetVelocity({0.0f, body->velocity().y, 0.0f});
  if (hub.Data) hub.Data->MoveRate = 0.0f;
}

bool IsActive(const Provider& hub) { return hub.IsPlayable && hub.Status() == Status::Fine; }

}  // namespace Frostline::App::Game::Actor::EnemyMotion
