#pragma once
// The 2D physics system of a world, on Box2D, in the XY plane. Added on first use. Each fixed
// step it moves kinematic bodies and changed static colliders to their transforms, steps Box2D and
// writes dynamic bodies back. 2D colliders serve ray casts and point tests (touch input); they
// send no contact messages.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Math.h"

class b2World;
class b2Body;

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;
class World;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{0.0f};
  Vector2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D : public System {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  static PhysicsWorld2D& Of(World* world = nullptr);

  Vector2 gravity() const { return gravity_; }
  void SetGravity(const Vector2& g);

  // First collider along the ray: one containing the origin (distance 0), else the nearest the
  // ray crosses within `distance`. A zero direction tests the origin only.
  RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = 1e30f,
                       uint32_t layerMask = 0xFFFFFFFFu);
  Collider2D* OverlapPoint(const Vector2& point, uint32_t layerMask = 0xFFFFFFFFu);

  void OnPhysicsStep(float dt) override;

  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void Register(Rigidbody2D& rb);
  void Unregister(Rigidbody2D& rb);
  void MarkDirty(Collider2D& c);
  void Sync();

 private:
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  void PoseBody(b2Body& body, const Transform& t);

  Vector2 gravity_{0.0f, -9.81f};
  std::unique_ptr<b2World> world_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> pending_;
  std::vector<Collider2D*> dirty_;
  std::vector<Rigidbody2D*> bodies_;
  bool relink_ = false;
};

}  // namespace Engine
