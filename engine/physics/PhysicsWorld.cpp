/*
 * Runs Bullet for the 3D components and turns its results into callbacks. Registering or changing
 * a collider, body or joint mostly queues work; SyncStructure later builds the Bullet objects, and
 * Sync then copies transforms into them. OnPhysicsStep syncs, simulates, writes body poses back
 * and gathers the touching pairs; OnPhysicsContacts must follow it, comparing those pairs with the
 * previous ones and calling Behaviours. Solid colliders under a body become children of its
 * compound shape, while triggers and colliders without a body get a collision object of their own.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Bullet user index tags: what a btCollisionObject's user pointer is.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;

// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision algorithms (3.6 MB,
// made up front). The twelve stages played through by the bot peak at 11 manifolds and 12
// overlapping pairs; past the pools Bullet takes the heap, so a bigger scene still works.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// One contact point between two colliders. A trigger overlap also takes one entry, with its point,
// normal and separation left at their defaults. Gather swaps the two sides where needed to keep ka
// below kb, and then negates the normal too.
struct RawContact {
  uint64_t ka, kb;  // instance ids, ka < kb
  Collider* a;
  Collider* b;
  Vector3 point;
  Vector3 normalOnB;  // from b towards a
  float separation;
  uint32_t order;  // keeps a pair's points in Bullet's order through the sort
};

struct Touch {
  uint64_t ka, kb;
  Collider* a;
  Collider* b;
  uint32_t begin, count;  // range in the raw contacts
};

enum class Phase { Enter, Stay, Exit };

// Holds Refs instead of bare pointers because a callback for an earlier event may destroy a
// collider that a later event names.
struct Event {
  Phase phase;
  Ref<Collider> a, b;
  int touch;  // index into the current touches, -1 for exits
};

// Orders the two ids so that a pair has one key whichever way round it is given: ids 7 and 3 give
// (3, 7), as do 3 and 7.
std::pair<uint64_t, uint64_t> Key(const Collider& a, const Collider& b) {
  const uint64_t x = a.GetInstanceID();
  const uint64_t y = b.GetInstanceID();
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

btTransform ToBt(const Vector3& p, const Quaternion& q) {
  return btTransform(PhysicsDetail::ToBt(q), PhysicsDetail::ToBt(p));
}

// Bullet walks every collision object for bounds and kinematic velocities each step; ours keeps
// lists of the objects that can move, so 300 sleeping static triggers cost nothing there.
}  // namespace

// Hands each broadphase pair to the world's near callback.
class PhysicsDispatcher : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* config, PhysicsWorldImpl* impl)
      : btCollisionDispatcher(config), impl_(impl) {}
  PhysicsWorldImpl* impl() const { return impl_; }

 private:
  PhysicsWorldImpl* impl_;
};

class PhysicsWorldDynamics : public btDiscreteDynamicsWorld {
 public:
  PhysicsWorldDynamics(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                btCollisionConfiguration* c, const std::vector<Rigidbody*>& bodies,
                const std::vector<Collider*>& moving)
      : btDiscreteDynamicsWorld(d, b, s, c), bodies_(bodies), moving_(moving) {}

  // A body without solid colliders never pairs (the overlap filter refuses it) and queries ignore
  // its placeholder shape, so its bounds are left alone: effects such as balloons and confetti are
  // bodies of that kind, many at once.
  void updateAabbs() override {
    // A sleeping body keeps its old bounds here; Sync refreshes them itself when code moves such a
    // body.
    for (Rigidbody* rb : bodies_) {
      if (rb->body_->isActive() && !rb->parts_.empty()) updateSingleAabb(rb->body_);
    }
    for (Collider* c : moving_) updateSingleAabb(c->object_);
  }

 protected:
  // Bullet predicts every moving body's pose here for continuous collision; no body sets a CCD
  // threshold, so all that remains of it is resetting the hit fractions.
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      // One body with a threshold is enough to bring back Bullet's full pass for the whole world.
      if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
      }
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
  }

  // As Bullet's, except that a body without solid colliders gets no predicted pose: it only widens
  // the bounds of bodies that can touch something (see updateAabbs).
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject()) continue;
      body->applyDamping(timeStep);
      // The damping above still applies to a body without colliders; only the predicted pose is
      // skipped. The tag is tested first because the user pointer is a Rigidbody only under
      // kTagBody.
      if (body->getUserIndex() != kTagBody || !static_cast<Rigidbody*>(body->getUserPointer())->parts_.empty()) {
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
      }
    }
  }

  // Bullet works out a kinematic body's velocity here from how far its pose moved since the last
  // step: 0.1 m in a 0.02 s step gives 5 m/s. The solver uses that velocity when the body pushes
  // others.
  void saveKinematicState(btScalar timeStep) override {
    for (Rigidbody* rb : bodies_) {
      if (rb->isKinematic() && rb->body_->getActivationState() != ISLAND_SLEEPING) {
        rb->body_->saveKinematicState(timeStep);
      }
    }
  }

 private:
  const std::vector<Rigidbody*>& bodies_;
  const std::vector<Collider*>& moving_;
};

// Owns the Bullet world and every queue that feeds it. It is also the world's overlap filter, so
// the rules in Allowed decide which broadphase pairs exist.
struct PhysicsWorldImpl : btOverlapFilterCallback {
  explicit PhysicsWorldImpl(PhysicsWorld& o) : owner(o) {
    // With a filter callback set, Bullet no longer compares group and mask bits when pairing, so
    // the filters passed to addCollisionObject have no say in which objects pair.
    world.getPairCache()->setOverlapFilterCallback(this);
    dispatcher.setNearCallback(&NearCallback);
    // Static colliders sleep and are refreshed only when their transforms change.
    world.setForceUpdateAllAabbs(false);
  }

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config{PoolSizes()};
  PhysicsDispatcher dispatcher{&config, this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::vector<Collider*> colliders;
  // Standalone objects, split so the per-step pose pass touches little memory.
  std::vector<std::pair<Transform*, Collider*>> statics;
  std::vector<Collider*> moving;
  std::vector<Collider*> pending;  // registered, not yet in Bullet
  std::vector<Rigidbody*> bodies;
  // Must stay below config, dispatcher, broadphase, solver, bodies and moving. Members are built
  // in order of declaration and destroyed in reverse, and the world keeps pointers or references
  // to all of these.
  PhysicsWorldDynamics world{&dispatcher, &broadphase, &solver, &config, bodies, moving};
  btSphereShape placeholder{0.01f};  // shape of a body without solid colliders (never reported)

  std::vector<ConfigurableJoint*> joints;
  std::vector<Collider*> dirtyShapes;
  std::vector<Rigidbody*> dirtyBodies;
  std::vector<std::pair<uint64_t, uint64_t>> ignored;  // sorted
  // Set when a body joins, leaves or changes kind. The next SyncStructure then looks up the body
  // of each built collider again.
  bool relink = false;
  bool jointsDirty = false;

  std::vector<std::pair<Collider*, Collider*>> triggerOverlaps;  // found by this step's narrow phase
  std::vector<RawContact> raw;
  std::vector<Touch> touches;
  std::vector<Touch> previous;
  std::vector<Event> events;
  std::vector<Ref<Behaviour>> receivers;
  std::vector<ContactPoint> contactScratch;

  // --- Lookup -----------------------------------------------------------------------------------
  static Collider* Resolve(const btCollisionObject* obj, int index) {
    if (obj->getUserIndex() == kTagCollider) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() != kTagBody) return nullptr;
    auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
    // For a compound, Bullet reports the child's index, which matches the position in parts_
    // because RebuildCompound adds the children in that order. A body with one part needs no
    // index, so -1 still resolves. An unusable index among several parts, or a body that has only
    // the placeholder, gives null, and the callers drop the contact or hit.
    if (index >= 0 && static_cast<size_t>(index) < rb->parts_.size()) return rb->parts_[index];
    return rb->parts_.size() == 1 ? rb->parts_[0] : nullptr;
  }

  // Stops at the first collider for which fn returns true. An object without colliders gives
  // false, which is how a body with just the placeholder is refused by the overlap filter.
  template <class Fn>
  static bool AnyCollider(const btCollisionObject* obj, Fn&& fn) {
    if (obj->getUserIndex() == kTagCollider) return fn(static_cast<Collider*>(obj->getUserPointer()));
    if (obj->getUserIndex() != kTagBody) return false;
    for (Collider* c : static_cast<Rigidbody*>(obj->getUserPointer())->parts_) {
      if (fn(c)) return true;
    }
    return false;
  }

  bool Ignored(const Collider& a, const Collider& b) const {
    if (ignored.empty()) return false;
    return std::binary_search(ignored.begin(), ignored.end(), Key(a, b));
  }

  // A pair is simulated and reported only when one side has a body (not the same one), the layer
  // matrix lets the layers meet and the pair is not ignored.
  bool Allowed(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    if (!a.body_ && !b.body_) return false;
    if (a.body_ == b.body_) return false;
    if (!ProjectSettings::LayersCollide(a.gameObject()->layer(), b.gameObject()->layer())) return false;
    return !Ignored(a, b);
  }

  // One permitted pair of colliders is enough to pair two objects. OverlapTriggers and Gather
  // therefore check Allowed again for the individual colliders.
  bool ObjectsAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
    return AnyCollider(
        o0, [&](Collider* a) { return AnyCollider(o1, [&](Collider* b) { return Allowed(*a, *b); }); });
  }

  // Once accepted, a pair stays in Bullet's cache while the bounds overlap, without being asked
  // about again. That is why IgnoreCollision has to take an existing pair out itself.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return ObjectsAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                          static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

  // --- Trigger pairs ----------------------------------------------------------------------------
  // A trigger only needs to know whether it overlaps, so its pairs skip Bullet's contact points
  // and manifolds (triggers have no contact response: nothing else reads them).
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // The flags are combined with OR, so a trigger on either side takes the path below, even
    // against a solid body. Two solid objects go through Bullet's usual callback.
    if (!((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
      btCollisionDispatcher::defaultNearCallback(pair, d, info);
      return;
    }
    if (pair.m_algorithm) {  // made while both sides were solid
      pair.m_algorithm->~btCollisionAlgorithm();
      d.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    // Bullet's default callback makes this check too, but also skips a pair when both objects
    // sleep. Sleep is not considered here, so a trigger around a resting body is found again in
    // each step and keeps producing Stay events.
    if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) return;
    static_cast<PhysicsDispatcher&>(d).impl()->OverlapTriggers(o0, o1);
  }

  // Calls fn(collider, shape, world transform) for each collider of a Bullet object.
  template <class Fn>
  static void ForEachPart(const btCollisionObject* obj, Fn&& fn) {
    if (obj->getUserIndex() == kTagCollider) {
      fn(static_cast<Collider*>(obj->getUserPointer()), *obj->getCollisionShape(), obj->getWorldTransform());
      return;
    }
    if (obj->getUserIndex() != kTagBody) return;
    const auto* rb = static_cast<const Rigidbody*>(obj->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    // A body without parts still has the placeholder as its one child. The smaller count is then
    // 0, so the placeholder never reaches fn.
    const int n = std::min(compound->getNumChildShapes(), static_cast<int>(rb->parts_.size()));
    for (int i = 0; i < n; ++i) {
      fn(rb->parts_[static_cast<size_t>(i)], *compound->getChildShape(i),
         obj->getWorldTransform() * compound->getChildTransform(i));
    }
  }

  // Either object may hold several colliders, so each combination is tested separately. A body
  // with three solid parts inside one trigger can add three entries, and each of them becomes a
  // pair with its own Enter, Stay and Exit.
  void OverlapTriggers(const btCollisionObject* o0, const btCollisionObject* o1) {
    ForEachPart(o0, [&](Collider* a, const btCollisionShape& sa, const btTransform& ta) {
      ForEachPart(o1, [&](Collider* b, const btCollisionShape& sb, const btTransform& tb) {
        if (Allowed(*a, *b) && ShapesOverlap(sa, ta, sb, tb)) triggerOverlaps.emplace_back(a, b);
      });
    });
  }

  // --- Poses ------------------------------------------------------------------------------------
  // World pose of a collider's shape centre.
  static btTransform ColliderPose(const Collider& c, const Vector3& scale) {
    // The centre is scaled, then rotated, then moved. With position (10, 0, 0), no rotation,
    // centre (0, 1, 0) and scale 2, the shape sits at (10, 2, 0). The scale is not part of the
    // pose, as the shape itself is built for it.
    const Transform* t = c.transform();
    const Quaternion r = t->rotation();
    return ToBt(t->position() + r * (c.center() * scale), r);
  }

  // Bullet's body frame sits at the centre of mass.
  static btTransform BodyFrame(const Rigidbody& rb) {
    const Transform* t = rb.transform();
    const Quaternion r = t->rotation();
    // centerOfMass_ is in the body's unscaled local space, so the scale is applied here.
    // OnPhysicsStep undoes this same offset when it writes the pose back, and the two formulas
    // have to stay each other's inverse.
    return ToBt(t->position() + r * (rb.centerOfMass_ * t->lossyScale()), r);
  }

  // Refreshes a standalone collider's pose, and its shape if the world scale changed.
  void PoseStandalone(Collider& c) {
    // Scale is compared with the one the shape was built for, so a collider that only moved or
    // turned keeps its shape and just gets a new pose and bounds.
    const Vector3 scale = c.transform()->lossyScale();
    if (scale != c.builtScale_) UpdateShape(c);
    c.object_->setWorldTransform(ColliderPose(c, scale));
    world.updateSingleAabb(c.object_);
  }

  // --- Colliders --------------------------------------------------------------------------------
  Rigidbody* FindBody(const Collider& c) const {
    // A body that is not registered with this world counts as no body. The collider is then
    // treated as static until that body registers, which sets relink and has the lookup repeated.
    Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
    return rb && rb->world_ == &owner ? rb : nullptr;
  }

  // Expects a collider that has no shape yet. A solid collider under a body becomes a part of its
  // compound and gets no object. A trigger under a body gets a kinematic object listed in moving.
  // Without a body, solid or trigger, it gets a static object listed in statics.
  void Attach(Collider& c) {
    const Vector3 scale = c.transform()->lossyScale();
    c.builtScale_ = scale;
    c.shape_ = c.CreateShape(scale);
    c.shapeDirty_ = false;
    Rigidbody* rb = FindBody(c);
    c.body_ = rb;
    if (rb && !c.isTrigger()) {
      rb->parts_.push_back(&c);
      // The body is only queued, so several colliders attached in one sync cost a single rebuild
      // of the compound.
      MarkCompound(*rb);
      return;
    }
    auto* obj = new btCollisionObject();
    obj->setCollisionShape(c.shape_);
    obj->setUserPointer(&c);
    obj->setUserIndex(kTagCollider);
    int flags = rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setWorldTransform(ColliderPose(c, scale));
    c.object_ = obj;
    if (rb) {
      moving.push_back(&c);
    } else {
      statics.emplace_back(c.transform(), &c);
    }
    world.addCollisionObject(obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Moving ones stay active; static ones sleep so only changed transforms refresh their bounds.
    obj->forceActivationState(rb ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.transform()->hasChanged = false;
  }

  // Undoes Attach in whichever form it took: object_ tells a standalone collider from a compound
  // part, and body_ tells which list holds a standalone one. Both must still be as Attach left
  // them, so body_ is cleared last.
  void Detach(Collider& c) {
    if (c.object_) {
      if (c.body_) {
        moving.erase(std::remove(moving.begin(), moving.end(), &c), moving.end());
      } else {
        // The order of statics carries no meaning, so the last entry can fill the gap instead of
        // shifting the rest.
        auto it = std::find_if(statics.begin(), statics.end(), [&](const auto& e) { return e.second == &c; });
        if (it != statics.end()) {
          *it = statics.back();
          statics.pop_back();
        }
      }
      world.removeCollisionObject(c.object_);
      delete c.object_;
      c.object_ = nullptr;
    } else if (c.body_) {
      auto& parts = c.body_->parts_;
      parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
      MarkCompound(*c.body_);
    }
    // A compound may still point at the shape until it is rebuilt; rebuild now if so.
    if (c.body_ && c.childIndex_ >= 0) RebuildCompound(*c.body_);
    c.childIndex_ = -1;
    delete c.shape_;
    c.shape_ = nullptr;
    c.body_ = nullptr;
  }

  void UpdateShape(Collider& c) {
    c.shapeDirty_ = false;
    const Vector3 scale = c.transform()->lossyScale();
    c.builtScale_ = scale;
    // A false result means that the shape could not be changed in place, so a fresh one is made.
    // The old shape is deleted only after the collision object and the compound have moved to the
    // new one, because both hold bare pointers to it.
    if (!c.UpdateShape(*c.shape_, scale)) {
      btCollisionShape* fresh = c.CreateShape(scale);
      if (c.object_) c.object_->setCollisionShape(fresh);
      btCollisionShape* old = c.shape_;
      c.shape_ = fresh;
      if (c.childIndex_ >= 0 && c.body_) RebuildCompound(*c.body_);
      delete old;
    }
    if (c.object_) {
      c.object_->setWorldTransform(ColliderPose(c, scale));
      world.updateSingleAabb(c.object_);
    } else if (c.body_) {
      // Even a change made in place can alter the collider's volume or centre, and with them the
      // body's centre of mass and the poses of its children.
      MarkCompound(*c.body_);
    }
  }

  // --- Bodies -----------------------------------------------------------------------------------
  void MarkCompound(Rigidbody& rb) {
    // The flag keeps a body from being queued twice before its rebuild. RebuildCompound may also
    // run directly, which clears the flag but leaves the queue entry; SyncStructure then skips
    // that entry.
    if (rb.compoundDirty_) return;
    rb.compoundDirty_ = true;
    dirtyBodies.push_back(&rb);
  }

  void AddBody(Rigidbody& rb) {
    // Flags first: Bullet sorts bodies into static and moving lists as they are added.
    rb.ApplyMassProps();
    // Callers make sure the body is not in the world at this point, since inserting it twice would
    // list it twice.
    world.addRigidBody(rb.body_);
    rb.inBulletWorld_ = true;
    rb.ApplyMassProps();
  }

  void RemoveBody(Rigidbody& rb) {
    if (!rb.inBulletWorld_) return;
    world.removeRigidBody(rb.body_);
    rb.inBulletWorld_ = false;
  }

  // Rebuilds the body's shape from its solid colliders, its centre of mass and mass properties,
  // and re-inserts it so the broadphase pairs it afresh.
  void RebuildCompound(Rigidbody& rb) {
    rb.compoundDirty_ = false;
    btCompoundShape& compound = *rb.compound_;
    // The compound is emptied first because it holds bare pointers, and the loop below may delete
    // a part's shape and make another. Going from the end means no remaining child has to move.
    while (compound.getNumChildShapes() > 0)
      compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    Transform* bt = rb.transform();
    Vector3 com(0.0f);
    float total = 0.0f;
    for (Collider* c : rb.parts_) {
      const Vector3 scale = c->transform()->lossyScale();
      // The centre of mass is the average of the collider centres weighted by volume: volumes 1
      // and 3 at x = 0 and x = 4 give 12 / 4 = 3. The small floor lets a collider of zero volume
      // still count, so the total cannot be zero while there are parts.
      const float v = std::max(c->Volume(scale), 1e-9f);
      com += bt->InverseTransformPoint(c->transform()->TransformPoint(c->center())) * v;
      total += v;
    }
    rb.centerOfMass_ = total > 0.0f ? com / total : Vector3(0.0f);
    // Taken after the new centre of mass is stored, because child poses are relative to the body
    // frame, and that frame has just moved with it.
    const btTransform frameInv = BodyFrame(rb).inverse();
    for (size_t i = 0; i < rb.parts_.size(); ++i) {
      Collider& c = *rb.parts_[i];
      const Vector3 scale = c.transform()->lossyScale();
      if (scale != c.builtScale_) {
        c.builtScale_ = scale;
        if (!c.UpdateShape(*c.shape_, scale)) {
          delete c.shape_;
          c.shape_ = c.CreateShape(scale);
        }
      }
      // The shape now matches the collider, so an entry still waiting in dirtyShapes is skipped.
      c.shapeDirty_ = false;
      compound.addChildShape(frameInv * ColliderPose(c, scale), c.shape_);
      c.childIndex_ = static_cast<int>(i);
    }
    // Gives a body without solid colliders a shape to carry. The lookups above resolve it to no
    // collider, so it takes part in no pair and no ray hit.
    if (rb.parts_.empty()) compound.addChildShape(btTransform::getIdentity(), &placeholder);
    compound.recalculateLocalAabb();
    const bool wasIn = rb.inBulletWorld_;
    RemoveBody(rb);
    rb.body_->setCollisionShape(&compound);
    const btTransform frame = BodyFrame(rb);
    rb.body_->setWorldTransform(frame);
    rb.body_->setInterpolationWorldTransform(frame);
    // A registered body goes back in even if it was out before, so after a rebuild it is in the
    // Bullet world with its flags and mass properties applied.
    if (wasIn || rb.world_) AddBody(rb);
  }

  void ApplyKinematicFlag(Rigidbody& rb) {
    RemoveBody(rb);
    AddBody(rb);
  }

  // --- Joints -----------------------------------------------------------------------------------
  void DestroyJoint(ConfigurableJoint& j) {
    if (!j.constraint_) return;
    world.removeConstraint(j.constraint_);
    delete j.constraint_;
    j.constraint_ = nullptr;
    j.builtBody_ = nullptr;
    j.builtConnected_ = nullptr;
  }

  static void Limit(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion m, float lo,
                    float hi) {
    switch (m) {
      case ConfigurableJointMotion::Locked:
        // Equal lower and upper bounds leave no room to move, which is how Bullet expresses a
        // locked axis.
        c.setLimit(axis, 0, 0);
        break;
      case ConfigurableJointMotion::Limited:
        // The bounds are put in order because Bullet reads a lower bound above the upper one as
        // free. Limits entered as 30 and -20 would otherwise remove the limit altogether.
        c.setLimit(axis, std::min(lo, hi), std::max(lo, hi));
        break;
      case ConfigurableJointMotion::Free:
        c.setLimit(axis, 1, -1);  // lower above upper: free
        break;
    }
  }

  void BuildJoint(ConfigurableJoint& j) {
    DestroyJoint(j);
    // Cleared even if one of the checks below gives up. A joint left without a constraint is tried
    // again whenever jointsDirty is set, for example when a body registers.
    j.dirty_ = false;
    Rigidbody* rb = j.GetComponent<Rigidbody>();
    if (!rb || rb->world_ != &owner || !rb->body_) return;
    Rigidbody* other = j.connectedBody.Get();
    // No connected body is a valid choice and ties the joint to the world. One that is set but not
    // usable here leaves the joint unbuilt instead of silently fixing it to the world.
    if (other && (other->world_ != &owner || !other->body_ || other == rb)) return;
    const Transform* t = j.transform();
    const btTransform anchorWorld = ToBt(t->TransformPoint(j.anchor), t->rotation());
    // The same world anchor is expressed in the frame of each body, so the two frames coincide at
    // the moment of building. Body transforms here are centre of mass frames, so the anchor cannot
    // be used as a plain local offset.
    const btTransform frameA = rb->body_->getWorldTransform().inverse() * anchorWorld;
    btGeneric6DofSpring2Constraint* c = nullptr;
    if (other) {
      const btTransform frameB = other->body_->getWorldTransform().inverse() * anchorWorld;
      // The connected body goes in as Bullet's A and this body as B, so the limits apply to this
      // body's motion relative to the connected one. The form without a second body also takes
      // this body as B, with a fixed A.
      c = new btGeneric6DofSpring2Constraint(*other->body_, *rb->body_, frameB, frameA);
    } else {
      c = new btGeneric6DofSpring2Constraint(*rb->body_, frameA);
    }
    const float l = std::abs(j.linearLimit);
    Limit(*c, 0, j.xMotion, -l, l);
    Limit(*c, 1, j.yMotion, -l, l);
    Limit(*c, 2, j.zMotion, -l, l);
    Limit(*c, 3, j.angularXMotion, j.lowAngularXLimit * kDeg2Rad, j.highAngularXLimit * kDeg2Rad);
    // Bullet's default rotation order takes the Y angle from an arcsine, which covers only -90 to
    // 90 degrees, so the limit stops just short of that: 120 becomes 89. X and Z are not capped
    // here.
    const float ay = std::min(std::abs(j.angularYLimit), 89.0f) * kDeg2Rad;
    const float az = std::abs(j.angularZLimit) * kDeg2Rad;
    Limit(*c, 4, j.angularYMotion, -ay, ay);
    Limit(*c, 5, j.angularZMotion, -az, az);
    for (int axis = 0; axis < 6; ++axis) {
      const float k = axis < 3 ? j.linearSpring : j.angularSpring;
      const float d = axis < 3 ? j.linearDamper : j.angularDamper;
      // A damper alone is enough to enable the spring: with zero stiffness it slows the motion
      // without pulling the joint back.
      if (k <= 0.0f && d <= 0.0f) continue;
      c->enableSpring(axis, true);
      c->setStiffness(axis, k);
      // The last argument leaves Bullet's own limiting of the damping off, so the damper acts as
      // given.
      c->setDamping(axis, d, false);
    }
    c->setEquilibriumPoint();
    // The second argument turns off collisions between the two linked bodies, which often overlap
    // at the anchor.
    world.addConstraint(c, true);
    j.constraint_ = c;
    j.builtBody_ = rb;
    j.builtConnected_ = other;
    // A sleeping body would not respond to its new joint until something else woke it.
    rb->body_->activate(true);
  }

  // Compares with the bodies used at build time, because connectedBody may have been changed
  // since. The joints stay registered and dirty, so they are built again if the body returns.
  void DropJointsOf(const Rigidbody& rb) {
    for (ConfigurableJoint* j : joints) {
      if (j->builtBody_ == &rb || j->builtConnected_ == &rb) {
        DestroyJoint(*j);
        j->dirty_ = true;
        jointsDirty = true;
      }
    }
  }

  // --- Contacts ---------------------------------------------------------------------------------
  void ForgetPairsOf(const Collider& c) {
    // Removes the pairs of a collider that leaves the world, so the next comparison neither
    // reports an Exit for it nor reads a pointer to it.
    auto gone = [&](const Touch& t) { return t.a == &c || t.b == &c; };
    previous.erase(std::remove_if(previous.begin(), previous.end(), gone), previous.end());
  }

  void Gather() {
    raw.clear();
    touches.clear();
    // Trigger pairs come from the near callback; they carry no contact points.
    for (auto [c0, c1] : triggerOverlaps) {
      // Trigger pairs get the same id order as contacts, so that both kinds sort and compare
      // alike. The loop variables are copies, and swapping them leaves triggerOverlaps as it was.
      if (c0->GetInstanceID() > c1->GetInstanceID()) std::swap(c0, c1);
      RawContact r{};
      r.a = c0;
      r.b = c1;
      r.ka = c0->GetInstanceID();
      r.kb = c1->GetInstanceID();
      raw.push_back(r);
    }
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      // A manifold can outlive its contacts while the bounds still overlap, so an empty one is not
      // a touch.
      if (points == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        // A manifold between two bodies can hold contacts of several collider pairs, so each point
        // is resolved and checked for itself.
        Collider* c0 = Resolve(o0, pt.m_index0);
        Collider* c1 = Resolve(o1, pt.m_index1);
        if (!c0 || !c1 || !Allowed(*c0, *c1)) continue;
        RawContact r{};
        // Halfway between the two surfaces: heights of 0.00 on one and 0.02 on the other are
        // reported as 0.01.
        r.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        r.separation = static_cast<float>(pt.getDistance());
        Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body1 towards body0
        if (c0->GetInstanceID() > c1->GetInstanceID()) {
          std::swap(c0, c1);
          normal = -normal;
        }
        r.a = c0;
        r.b = c1;
        r.ka = c0->GetInstanceID();
        r.kb = c1->GetInstanceID();
        r.normalOnB = normal;
        r.order = static_cast<uint32_t>(raw.size());
        raw.push_back(r);
      }
    }
    // Brings the points of a pair together and puts the pairs in ascending id order, which Diff
    // relies on. std::sort is not stable, so order has to settle ties.
    std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
      if (x.ka != y.ka) return x.ka < y.ka;
      return x.kb != y.kb ? x.kb < y.kb : x.order < y.order;
    });
    for (uint32_t i = 0; i < raw.size();) {
      uint32_t j = i + 1;
      while (j < raw.size() && raw[j].ka == raw[i].ka && raw[j].kb == raw[i].kb) ++j;
      // Each run of equal keys becomes one touch. Sorted keys (1,2), (1,2), (1,5) give (1,2) with
      // begin 0 and count 2, then (1,5) with begin 2 and count 1.
      touches.push_back(Touch{raw[i].ka, raw[i].kb, raw[i].a, raw[i].b, i, j - i});
      i = j;
    }
  }

  void Diff() {
    events.clear();
    auto less = [](const Touch& x, const Touch& y) { return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb; };
    size_t i = 0;
    size_t j = 0;
    // Merges two lists that are both sorted by key. With previous (1,2), (3,4) and current (1,2),
    // (2,5), the result is Stay for (1,2), Enter for (2,5) and Exit for (3,4). A key in both lists
    // moves both indices on, so a pair gets exactly one event per step.
    while (i < previous.size() || j < touches.size()) {
      if (j == touches.size() || (i < previous.size() && less(previous[i], touches[j]))) {
        events.push_back(Event{Phase::Exit, previous[i].a, previous[i].b, -1});
        ++i;
      } else if (i == previous.size() || less(touches[j], previous[i])) {
        events.push_back(Event{Phase::Enter, touches[j].a, touches[j].b, static_cast<int>(j)});
        ++j;
      } else {
        events.push_back(Event{Phase::Stay, touches[j].a, touches[j].b, static_cast<int>(j)});
        ++i;
        ++j;
      }
    }
    // Copied instead of swapped, because Deliver still reads touches through the indices stored in
    // the events.
    previous.assign(touches.begin(), touches.end());
  }

  // Behaviours of the collider's object and of its body's object, collected before any call so
  // callbacks may add, remove or destroy components.
  void CollectReceivers(const Collider& c) {
    receivers.clear();
    auto add = [&](const GameObject* go) {
      for (const auto& comp : go->components()) {
        if (auto* b = ComponentCast<Behaviour>(comp.get())) receivers.emplace_back(b);
      }
    };
    add(c.gameObject());
    // When the collider sits on the body's own object, that object is not added again, so its
    // Behaviours are called once.
    if (c.body_ && c.body_->gameObject() != c.gameObject()) add(c.body_->gameObject());
  }

  // Calls the Behaviours on one side of a pair; Deliver runs it once for each side. For triggers
  // the Collision stays empty, since those callbacks receive only the other collider.
  void DeliverSide(Collider& self, const Ref<Collider>& otherRef, const Event& ev, bool trigger,
                   bool selfIsA) {
    CollectReceivers(self);
    Collision collision;
    if (!trigger) {
      Collider* other = otherRef.Get();
      collision.collider = other;
      collision.rigidbody = other->body_;
      // Uses velocities saved before the step, because the solver has already changed the current
      // ones. A body falling at -5 onto a static floor gets a relative velocity of 0 - (-5) = 5.
      const Vector3 vSelf = self.body_ ? self.body_->preStepVelocity_ : Vec3::zero;
      const Vector3 vOther = other->body_ ? other->body_->preStepVelocity_ : Vec3::zero;
      collision.relativeVelocity = vOther - vSelf;
      contactScratch.clear();
      // An Exit has no current touch, so its contact list is empty. normalOnB points towards a and
      // is negated for b, so that each side sees normals pointing towards itself.
      if (ev.touch >= 0) {
        const Touch& t = touches[static_cast<size_t>(ev.touch)];
        for (uint32_t k = t.begin; k < t.begin + t.count; ++k) {
          const RawContact& r = raw[k];
          contactScratch.push_back(
              ContactPoint{r.point, selfIsA ? r.normalOnB : -r.normalOnB, r.separation, &self, other});
        }
      }
      // This is a view of contactScratch, which the next call refills. A callback that wants to
      // keep the contacts has to copy them.
      collision.contacts = std::span<const ContactPoint>(contactScratch.data(), contactScratch.size());
    }
    for (size_t r = 0; r < receivers.size(); ++r) {
      // Both Refs are read again for each receiver because the callback before may have destroyed
      // either object. A lost or disabled receiver is skipped, while a lost other collider ends
      // the delivery, as nothing is left to report.
      Behaviour* b = receivers[r].Get();
      Collider* other = otherRef.Get();
      if (!other) return;
      if (!b || !b->isActiveAndEnabled()) continue;
      if (trigger) {
        switch (ev.phase) {
          case Phase::Enter:
            b->OnTriggerEnter(*other);
            break;
          case Phase::Stay:
            b->OnTriggerStay(*other);
            break;
          case Phase::Exit:
            b->OnTriggerExit(*other);
            break;
        }
      } else {
        switch (ev.phase) {
          case Phase::Enter:
            b->OnCollisionEnter(collision);
            break;
          case Phase::Stay:
            b->OnCollisionStay(collision);
            break;
          case Phase::Exit:
            b->OnCollisionExit(collision);
            break;
        }
      }
    }
  }

  void Deliver() {
    size_t maxPoints = 0;
    for (const Touch& t : touches) maxPoints = std::max<size_t>(maxPoints, t.count);
    // Reserves room for the largest touch once, so filling the contacts does not reallocate during
    // delivery.
    contactScratch.reserve(maxPoints);
    for (const Event& ev : events) {
      Collider* a = ev.a.Get();
      Collider* b = ev.b.Get();
      // A collider disabled or destroyed by an earlier callback of this step reports no more.
      if (!a || !b || !a->world_ || !b->world_) continue;
      // One trigger turns the whole pair into trigger callbacks, on the solid side as well.
      const bool trigger = a->isTrigger() || b->isTrigger();
      DeliverSide(*a, ev.b, ev, trigger, true);
      // The first side's callbacks may have destroyed either collider, so both are checked again
      // before the pointer to the second is used.
      if (!ev.a.Get() || !ev.b.Get()) continue;
      DeliverSide(*b, ev.a, ev, trigger, false);
    }
  }
};

// --- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : System(0), impl_(std::make_unique<PhysicsWorldImpl>(*this)) {
  impl_->world.setGravity(PhysicsDetail::ToBt(gravity_));
}

// Joints go first because their constraints point at bodies. Colliders go before bodies, as a
// leaving body would otherwise put its colliders back in the queue to be attached again. Each
// Unregister removes the entry from its list, which ends the loops.
PhysicsWorld::~PhysicsWorld() {
  while (!impl_->joints.empty()) Unregister(*impl_->joints.back());
  while (!impl_->colliders.empty()) Unregister(*impl_->colliders.back());
  while (!impl_->bodies.empty()) Unregister(*impl_->bodies.back());
}

// The system is added to the world on first use. Without an argument there must be a current
// world.
PhysicsWorld& PhysicsWorld::Of(World* world) {
  if (!world) world = World::Current();
  return world->GetOrAddSystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  impl_->world.setGravity(PhysicsDetail::ToBt(g));
  // Bullet's setGravity overwrites the gravity of its active bodies, so each body's own useGravity
  // setting is applied again.
  for (Rigidbody* rb : impl_->bodies) rb->SetUseGravity(rb->useGravity());
}

// Counts the pairs found by the last step, triggers included; a pair with several contact points
// counts once.
size_t PhysicsWorld::touchingPairCount() const { return impl_->touches.size(); }

// Only queues the collider. Its shape and Bullet object are made at the next sync, by when the
// components around it, such as a Rigidbody on a parent, can be in place.
void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  impl_->colliders.push_back(&c);
  impl_->pending.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  PhysicsWorldImpl& m = *impl_;
  // The lists hold bare pointers, so the collider has to leave all of them before it may be
  // destroyed.
  auto drop = [&](std::vector<Collider*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
  drop(m.colliders);
  drop(m.pending);
  drop(m.dirtyShapes);
  // Without a shape the collider was still waiting to be attached, and there is nothing in Bullet
  // to remove.
  if (c.shape_) m.Detach(c);
  m.ForgetPairsOf(c);
  c.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.world_ == this) return;
  PhysicsWorldImpl& m = *impl_;
  rb.world_ = this;
  rb.parked_ = false;
  rb.compound_ = new btCompoundShape(false);
  // The body enters the world before its colliders are known, so it starts with the placeholder.
  // The rebuild queued below swaps in the real parts at the next sync.
  rb.compound_->addChildShape(btTransform::getIdentity(), &m.placeholder);
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.compound_);
  rb.body_ = new btRigidBody(info);
  rb.body_->setUserPointer(&rb);
  rb.body_->setUserIndex(kTagBody);
  // Bullet's damping is a fraction between 0 and 1, so a drag of 3 is passed on as 1.
  rb.body_->setDamping(std::min(rb.drag_, 1.0f), std::min(rb.angularDrag_, 1.0f));
  rb.centerOfMass_ = Vector3(0.0f);
  const btTransform frame = PhysicsWorldImpl::BodyFrame(rb);
  rb.body_->setWorldTransform(frame);
  rb.body_->setInterpolationWorldTransform(frame);
  // Recording the starting pose keeps the next Sync from taking it for a move made by code and
  // teleporting the body.
  rb.writtenPosition_ = rb.transform()->position();
  rb.writtenRotation_ = rb.transform()->rotation();
  m.AddBody(rb);
  m.bodies.push_back(&rb);
  rb.compoundDirty_ = false;
  m.MarkCompound(rb);
  m.relink = true;
  m.jointsDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb.world_ != this) return;
  PhysicsWorldImpl& m = *impl_;
  // Must come before the body is deleted, because a constraint keeps references to its bodies.
  m.DropJointsOf(rb);
  // Its colliders fall back to static (or to an outer body) at the next sync.
  for (Collider* c : m.colliders) {
    if (c->body_ == &rb) {
      m.Detach(*c);
      // Goes to a different list than the one being walked, so the loop stays valid. These
      // colliders have lost their shape and are attached afresh at the next sync.
      m.pending.push_back(c);
    }
  }
  m.RemoveBody(rb);
  m.bodies.erase(std::remove(m.bodies.begin(), m.bodies.end(), &rb), m.bodies.end());
  // Detaching the parts above may have queued this body for a rebuild, and the entry would be left
  // pointing at a body that is gone.
  m.dirtyBodies.erase(std::remove(m.dirtyBodies.begin(), m.dirtyBodies.end(), &rb), m.dirtyBodies.end());
  delete rb.body_;
  delete rb.compound_;
  rb.body_ = nullptr;
  rb.compound_ = nullptr;
  rb.parts_.clear();
  rb.inBulletWorld_ = false;
  rb.compoundDirty_ = false;
  rb.world_ = nullptr;
  m.relink = true;
}

void PhysicsWorld::Register(ConfigurableJoint& j) {
  if (j.world_ == this) return;
  j.world_ = this;
  j.dirty_ = true;
  impl_->joints.push_back(&j);
  impl_->jointsDirty = true;
}

void PhysicsWorld::Unregister(ConfigurableJoint& j) {
  if (j.world_ != this) return;
  impl_->DestroyJoint(j);
  auto& v = impl_->joints;
  v.erase(std::remove(v.begin(), v.end(), &j), v.end());
  j.world_ = nullptr;
}

void PhysicsWorld::MarkShapeDirty(Collider& c) {
  // A collider already marked is in the list, so several changes between two syncs cost one shape
  // update.
  if (c.world_ != this || c.shapeDirty_) return;
  c.shapeDirty_ = true;
  impl_->dirtyShapes.push_back(&c);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& rb) {
  if (rb.world_ != this) return;
  // Kinematic <-> dynamic: trigger children change role too, so relink everything below it.
  impl_->ApplyKinematicFlag(rb);
  impl_->relink = true;
}

void PhysicsWorld::MarkJointDirty(ConfigurableJoint& j) {
  if (j.world_ != this) return;
  j.dirty_ = true;
  impl_->jointsDirty = true;
}

// Applies the queued changes in an order where each stage may feed the next. Detached colliders go
// to pending, attaching them marks bodies dirty, shape updates can mark more bodies, and
// rebuilding a body may move its centre of mass. Joints come last because their frames are
// measured from the body frames.
void PhysicsWorld::SyncStructure() {
  PhysicsWorldImpl& m = *impl_;
  if (m.relink) {
    m.relink = false;
    for (Collider* c : m.colliders) {
      // Only colliders whose body really changed are rebuilt. Those without a shape are already
      // waiting in pending.
      if (c->shape_ && m.FindBody(*c) != c->body_) {
        m.Detach(*c);
        m.pending.push_back(c);
      }
    }
  }
  if (!m.pending.empty()) {
    for (Collider* c : m.pending) {
      // A collider can be in pending more than once, and the shape made for the first entry makes
      // the later ones do nothing.
      if (!c->shape_) m.Attach(*c);
    }
    m.pending.clear();
  }
  for (Collider* c : m.dirtyShapes) {
    if (c->shape_ && c->shapeDirty_) m.UpdateShape(*c);
  }
  m.dirtyShapes.clear();
  if (!m.dirtyBodies.empty()) {
    for (Rigidbody* rb : m.dirtyBodies) {
      if (rb->compoundDirty_) m.RebuildCompound(*rb);
    }
    m.dirtyBodies.clear();
  }
  if (m.jointsDirty) {
    m.jointsDirty = false;
    for (ConfigurableJoint* j : m.joints) {
      // Joints that could not be built earlier are tried again here, for instance because a body
      // was not registered yet.
      if (j->dirty_ || !j->constraint_) m.BuildJoint(*j);
    }
  }
}

void PhysicsWorld::Sync() {
  SyncStructure();
  PhysicsWorldImpl& m = *impl_;

  // Poses: static colliders only when their transforms changed, moving ones always.
  for (auto& [t, c] : m.statics) {
    if (!t->hasChanged) continue;
    t->hasChanged = false;
    m.PoseStandalone(*c);
  }
  for (Collider* c : m.moving) m.PoseStandalone(*c);
  for (Rigidbody* rb : m.bodies) {
    Transform* t = rb->transform();
    // Bullet leaves a body in DISABLE_SIMULATION out of islands, the solver and integration.
    const bool park = rb->Parked();
    // Acts only on a change of state. Bullet's plain setter refuses to leave the two disabling
    // states, so the state is forced. A kinematic body comes back as never sleeping, a dynamic one
    // as awake and free to sleep later.
    if (park != rb->parked_) {
      rb->parked_ = park;
      if (park) {
        rb->body_->setLinearVelocity(btVector3(0, 0, 0));
        rb->body_->setAngularVelocity(btVector3(0, 0, 0));
        rb->body_->forceActivationState(DISABLE_SIMULATION);
      } else {
        rb->body_->forceActivationState(rb->isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      }
    }
    if (rb->isKinematic_) {
      // Only the world transform is set. The interpolation transform keeps the old pose, and
      // Bullet takes the body's velocity from the difference between the two.
      rb->body_->setWorldTransform(PhysicsWorldImpl::BodyFrame(*rb));
      // Anchors without solid colliders (the hair's, the bricks') pair with nothing: no bounds.
      if (!rb->parts_.empty()) m.world.updateSingleAabb(rb->body_);
    } else if (t->position() != rb->writtenPosition_ || t->rotation() != rb->writtenRotation_) {
      // Moved by code since the last step: teleport.
      const btTransform frame = PhysicsWorldImpl::BodyFrame(*rb);
      // Both transforms are set, so the jump does not count as motion. The velocity is left as it
      // was, and a sleeping body is woken so that it reacts to its new surroundings.
      rb->body_->setWorldTransform(frame);
      rb->body_->setInterpolationWorldTransform(frame);
      rb->body_->activate(true);
      m.world.updateSingleAabb(rb->body_);
      rb->writtenPosition_ = t->position();
      rb->writtenRotation_ = t->rotation();
    }
  }
}

void PhysicsWorld::OnPhysicsStep(float dt) {
  PhysicsWorldImpl& m = *impl_;
  Sync();
  // Saved for the relative velocity in collision callbacks. It must happen before the step, in
  // which the solver changes velocities.
  for (Rigidbody* rb : m.bodies) rb->preStepVelocity_ = rb->velocity();
  m.triggerOverlaps.clear();
  // With no substeps allowed, Bullet runs one step of exactly dt and carries no leftover time
  // over. The near callback refills triggerOverlaps during this call, hence the clear just before.
  m.world.stepSimulation(dt, 0, dt);
  for (Rigidbody* rb : m.bodies) {
    // Kinematic bodies take their pose from the transform, and a sleeping body has not moved, so
    // neither is written back.
    if (rb->isKinematic_ || !rb->body_->isActive()) continue;
    const btTransform& frame = rb->body_->getWorldTransform();
    Transform* t = rb->transform();
    const Quaternion r = FromBt(frame.getRotation());
    // The reverse of BodyFrame: it takes the rotated centre of mass offset off again. With an
    // offset of (0, 0.5, 0), no rotation and scale 1, a frame at height 3 puts the object at 2.5.
    t->SetPositionAndRotation(FromBt(frame.getOrigin()) - r * (rb->centerOfMass_ * t->lossyScale()), r);
    // Read back from the transform instead of reusing the computed values, because Sync compares
    // exactly and a rounding difference would look like a move made by code.
    rb->writtenPosition_ = t->position();
    rb->writtenRotation_ = t->rotation();
  }
  m.Gather();
}

// Separate from the step, so callbacks run after simulation has ended and may change colliders and
// bodies freely. Uses the touches that the last Gather left behind.
void PhysicsWorld::OnPhysicsContacts() {
  impl_->Diff();
  impl_->Deliver();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask) {
  // Lets the ray see transforms and components changed since the last step.
  Sync();
  const float len = glm::length(direction);
  if (len < kEpsilon || maxDistance <= 0.0f) return false;
  // The default range of 1e30 is cut to 1e6, which keeps the end point and the hit fraction within
  // usable float precision.
  maxDistance = std::min(maxDistance, 1e6f);
  const Vector3 dir = direction / len;

  struct Callback : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    LayerMask mask;
    bool triggers = true;
    Collider* collider = nullptr;
    btVector3 normal;
    // Accepts each object at this stage. One body can have colliders on different layers, so the
    // choice is made per hit below.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a compound, Bullet passes the child's index in the triangle index field.
      const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = PhysicsWorldImpl::Resolve(r.m_collisionObject, index);
      if (!c || !mask.Contains(c->gameObject()->layer()) || (!triggers && c->isTrigger())) {
        // Returning the current closest fraction rejects the hit without shortening the ray, so
        // colliders behind this one can still be found.
        return m_closestHitFraction;
      }
      if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      collider = c;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.from = PhysicsDetail::ToBt(origin);
  cb.to = PhysicsDetail::ToBt(origin + dir * maxDistance);
  cb.mask = LayerMask(layerMask);
  cb.triggers = queriesHitTriggers;
  impl_->world.rayTest(cb.from, cb.to, cb);
  if (!cb.collider) return false;
  hit.collider = cb.collider;
  // The ray has length maxDistance, so the fraction scales straight to a distance: 0.25 of 10 is
  // 2.5. The direction was normalized before, so its original length does not matter.
  hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(FromBt(cb.normal));
  return true;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorldImpl& m = *impl_;
  const auto key = Key(a, b);
  // lower_bound gives both the answer and the place to insert, which keeps the list sorted for the
  // binary search in Ignored and free of duplicates.
  auto it = std::lower_bound(m.ignored.begin(), m.ignored.end(), key);
  const bool present = it != m.ignored.end() && *it == key;
  if (ignore == present) return;
  if (ignore) {
    m.ignored.insert(it, key);
  } else {
    m.ignored.erase(it);
  }
  // The change is already stored by now, so colliders attached during this sync are filtered by
  // the new rule. After it, objects still waiting to be made exist and can be looked up.
  Sync();
  auto objectOf = [](Collider& c) -> btCollisionObject* {
    if (c.object_) return c.object_;
    return c.body_ ? c.body_->body_ : nullptr;
  };
  btCollisionObject* oa = objectOf(a);
  btCollisionObject* ob = objectOf(b);
  if (!oa || !ob || oa == ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle()) return;
  if (ignore) {
    // The Bullet pair is shared by all colliders of the two objects, so it is removed only when no
    // allowed combination is left.
    if (!m.ObjectsAllowed(oa, ob)) {
      m.world.getPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(),
                                                    &m.dispatcher);
    }
  } else {
    // Re-insert one side so the broadphase pairs them again if they overlap.
    if (a.object_) {
      m.Detach(a);
      m.Attach(a);
    } else if (a.body_) {
      m.RebuildCompound(*a.body_);
    }
  }
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
  // Pairs are stored by instance id, so those of a destroyed collider would otherwise stay for
  // good. remove_if keeps the order of the rest, and the list stays sorted.
  auto& v = impl_->ignored;
  if (v.empty() || !ComponentCast<Collider>(&c)) return;
  const uint64_t id = c.GetInstanceID();
  v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& k) { return k.first == id || k.second == id; }),
          v.end());
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return impl_->Ignored(a, b);
}

}  // namespace Engine
