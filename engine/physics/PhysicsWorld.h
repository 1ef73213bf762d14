#pragma once
// The 3D physics system of a world, on Bullet. Added on first use by the first collider, body
// or query (`World::GetOrAddSystem<PhysicsWorld>()`). Each fixed step it moves kinematic bodies
// (and static colliders whose transforms changed) to their transforms, steps Bullet, writes the
// dynamic bodies' poses back, then compares the touching pairs with the previous step's and
// delivers enter / stay / exit. See docs/physics.md for the rules.

#include <cstdint>
#include <memory>

#include "engine/core/ProjectSettings.h"
#include "engine/core/System.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class Rigidbody;
class ConfigurableJoint;
class World;
struct PhysicsWorldImpl;

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The physics of `world` (the current one by default), created if needed.
  static PhysicsWorld& Of(World* world = nullptr);

  // --- Settings ---------------------------------------------------------------------------------
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  // Whether ray casts hit trigger colliders.
  bool queriesHitTriggers = true;
  // Whether cosmetic bodies (Rigidbody::cosmetic) are simulated; a host that draws nothing turns
  // it off. Bullet sees the change at the next step; forces are ignored from the change on.
  bool simulateCosmetic = true;

  // --- Queries ----------------------------------------------------------------------------------
  // Nearest hit along the ray within maxDistance on the layers of layerMask.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = 1e30f,
               uint32_t layerMask = kDefaultRaycastLayers);
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

  // Contacts between a and b are neither resolved nor reported while ignored.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Touching pairs found by the last step (reported or not yet delivered).
  size_t touchingPairCount() const;

  // --- Frame hooks ------------------------------------------------------------------------------
  void OnPhysicsStep(float dt) override;
  void OnPhysicsContacts() override;
  void OnComponentDestroyed(Component& c) override;

  // --- Registration (called by the components) --------------------------------------------------
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void Register(ConfigurableJoint& j);
  void Unregister(ConfigurableJoint& j);
  void MarkShapeDirty(Collider& c);
  void MarkBodyDirty(Rigidbody& rb);
  void MarkJointDirty(ConfigurableJoint& j);
  // Brings shapes, bodies, joints and poses up to date (steps and queries do this themselves).
  void Sync();
  // Only the structural part: new colliders, shapes, compounds, joints (cheap when none changed).
  void SyncStructure();

 private:
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace Engine
