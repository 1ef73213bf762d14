/*
 * Keeps a Box2D world in step with the game's colliders, rigidbodies and transforms, and answers
 * point and ray queries against it. Registering or marking a collider only queues it; Sync later
 * creates or rebuilds its fixtures through Attach and Detach, then pushes transforms into the
 * bodies. OnPhysicsStep and the queries call Sync first, so they see current shapes. After a step,
 * awake dynamic bodies are written back to their transforms, and the written pose is remembered so
 * that the next Sync can tell a move made by game code from one made by the simulation.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {

// Rotation about Z, in radians, of a world rotation (2D objects turn about Z only).
float AngleZ(const Quaternion& q) {
  // A quarter turn has w = z = 0.7071 and x = y = 0, which gives atan2(1, 0), or pi/2.
  return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

Vector2 Rotate(const Vector2& v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return Vector2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// The pointer is the collider address that Attach stores in the fixture definition, so fixtures
// must be gone before their collider is.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : System(1), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {}

// Unregister erases the entry it is given, which ends both loops. Colliders go first, so removing
// a body finds none left to requeue.
PhysicsWorld2D::~PhysicsWorld2D() {
  while (!colliders_.empty()) Unregister(*colliders_.back());
  while (!bodies_.empty()) Unregister(*bodies_.back());
}

PhysicsWorld2D& PhysicsWorld2D::Of(World* world) {
  if (!world) world = World::Current();
  return world->GetOrAddSystem<PhysicsWorld2D>();
}

void PhysicsWorld2D::SetGravity(const Vector2& g) {
  gravity_ = g;
  world_->SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld2D::Register(Collider2D& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  colliders_.push_back(&c);
  // Fixtures wait for Sync, so a rigidbody registered between now and then is still found as the
  // parent.
  pending_.push_back(&c);
}

void PhysicsWorld2D::Unregister(Collider2D& c) {
  if (c.world_ != this) return;
  auto drop = [&](std::vector<Collider2D*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
  // The collider must leave every list, or the next Sync would use a stale pointer.
  drop(colliders_);
  drop(pending_);
  drop(dirty_);
  Detach(c);
  c.world_ = nullptr;
}

void PhysicsWorld2D::Register(Rigidbody2D& rb) {
  if (rb.world_ == this) return;
  rb.world_ = this;
  b2BodyDef def;
  const Transform* t = rb.transform();
  const Vector3 p = t->position();
  def.position.Set(p.x, p.y);
  def.angle = AngleZ(t->rotation());
  def.type = b2_dynamicBody;
  rb.body_ = world_->CreateBody(&def);
  // Recording the starting pose keeps the first Sync from taking it for a teleport.
  rb.writtenPosition_ = p;
  rb.writtenRotation_ = t->rotation();
  rb.ApplySettings();
  bodies_.push_back(&rb);
  // Colliders already attached elsewhere may now belong to this body, so Sync has to look up their
  // parents again.
  relink_ = true;
}

void PhysicsWorld2D::Unregister(Rigidbody2D& rb) {
  if (rb.world_ != this) return;
  // Destroying a Box2D body also destroys its fixtures, so colliders are detached while their
  // fixture pointers are still valid. They are requeued to find another body or become static.
  for (Collider2D* c : colliders_) {
    if (c->body2D_ == &rb) {
      Detach(*c);
      pending_.push_back(c);
    }
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  relink_ = true;
}

void PhysicsWorld2D::MarkDirty(Collider2D& c) {
  if (c.world_ != this || c.dirty_) return;
  c.dirty_ = true;
  dirty_.push_back(&c);
}

void PhysicsWorld2D::Attach(Collider2D& c) {
  Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
  // A rigidbody not registered here counts as absent, and the collider gets its own static body.
  // Registering it later sets relink_, which moves the collider over.
  if (rb && rb->world_ != this) rb = nullptr;
  c.body2D_ = rb;
  b2Body* body = rb ? rb->body_ : nullptr;
  if (!body) {
    b2BodyDef def;
    def.type = b2_staticBody;
    c.ownBody_ = world_->CreateBody(&def);
    body = c.ownBody_;
    PoseBody(*body, *c.transform());
    // The body was just posed from this transform; leaving the flag set would make Sync rebuild
    // the collider again.
    c.transform()->hasChanged = false;
  }
  // Shape in body space: the collider's world centre and angle relative to the body.
  const Transform* t = c.transform();
  const Vector2 scale(t->lossyScale());
  const Vector3 world3 = t->TransformPoint(Vector3(c.offset(), 0.0f));
  const b2Vec2 bp = body->GetPosition();
  const float bodyAngle = body->GetAngle();
  // With the body at (2, 0) turned 90 degrees and the collider centre at (2, 3), the offset (0, 3)
  // turned back by 90 degrees becomes (3, 0) in body space.
  const Vector2 centre = Rotate(Vector2(world3.x - bp.x, world3.y - bp.y), -bodyAngle);
  const float angle = AngleZ(t->rotation()) - bodyAngle;
  b2FixtureDef def;
  def.density = 1.0f;
  def.isSensor = c.isTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.CreateFixtures(*body, def, centre, angle, scale);
  c.dirty_ = false;
  // Adding fixtures with density makes Box2D recompute the body's mass, so the rigidbody's
  // settings are applied again.
  if (rb) rb->ApplySettings();
}

void PhysicsWorld2D::Detach(Collider2D& c) {
  if (c.fixtureCount_ > 0) {
    b2Body* body = c.fixtures_[0]->GetBody();
    for (int i = 0; i < c.fixtureCount_; ++i) {
      body->DestroyFixture(c.fixtures_[i]);
      c.fixtures_[i] = nullptr;
    }
    c.fixtureCount_ = 0;
    if (c.body2D_ && c.body2D_->body_ == body) c.body2D_->ApplySettings();
  }
  // Fixtures were destroyed above, before the static body that carried them.
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  c.body2D_ = nullptr;
}

void PhysicsWorld2D::PoseBody(b2Body& body, const Transform& t) {
  const Vector3 p = t.position();
  body.SetTransform(b2Vec2(p.x, p.y), AngleZ(t.rotation()));
}

void PhysicsWorld2D::Sync() {
  if (relink_) {
    relink_ = false;
    for (Collider2D* c : colliders_) {
      if (!c->hasFixtures()) continue;
      Rigidbody2D* rb = c->GetComponentInParent<Rigidbody2D>();
      if (rb && rb->world_ != this) rb = nullptr;
      if (rb != c->body2D_) {
        Detach(*c);
        pending_.push_back(c);
      }
    }
  }
  for (Collider2D* c : dirty_) {
    // Colliders detached by the relink pass have no fixtures now; they are skipped here and
    // attached once from pending_.
    if (!c->dirty_ || !c->hasFixtures()) continue;
    Detach(*c);
    Attach(*c);
  }
  dirty_.clear();
  for (Collider2D* c : pending_) {
    if (!c->hasFixtures()) Attach(*c);
  }
  pending_.clear();
  for (Collider2D* c : colliders_) {
    if (!c->ownBody_) continue;
    Transform* t = c->transform();
    if (!t->hasChanged) continue;
    t->hasChanged = false;
    // Scale may have changed with the pose: rebuild the fixture (static colliders rarely move).
    Detach(*c);
    Attach(*c);
  }
  for (Rigidbody2D* rb : bodies_) {
    const Transform* t = rb->transform();
    if (rb->bodyType_ != RigidbodyType2D::Dynamic) {
      PoseBody(*rb->body_, *t);
    } else if (t->position() != rb->writtenPosition_ || t->rotation() != rb->writtenRotation_) {
      PoseBody(*rb->body_, *t);  // moved by code: teleport
      rb->body_->SetAwake(true);
      rb->writtenPosition_ = t->position();
      rb->writtenRotation_ = t->rotation();
    }
  }
}

void PhysicsWorld2D::OnPhysicsStep(float dt) {
  if (colliders_.empty() && bodies_.empty()) return;
  Sync();
  world_->Step(dt, 8, 3);
  for (Rigidbody2D* rb : bodies_) {
    if (rb->bodyType_ != RigidbodyType2D::Dynamic || !rb->body_->IsAwake()) continue;
    Transform* t = rb->transform();
    const b2Vec2 p = rb->body_->GetPosition();
    const Vector3 old = t->position();
    // Z position is kept, but the rotation is replaced by a pure turn about Z, so any tilt about X
    // or Y is lost.
    t->SetPositionAndRotation(Vector3(p.x, p.y, old.z),
                              Quat::AngleAxis(rb->body_->GetAngle() * kRad2Deg, Vec3::forward));
    // Read back from the transform, because Sync compares against exactly what these getters
    // return.
    rb->writtenPosition_ = t->position();
    rb->writtenRotation_ = t->rotation();
  }
}

Collider2D* PhysicsWorld2D::OverlapPoint(const Vector2& point, uint32_t layerMask) {
  Sync();
  struct Query : b2QueryCallback {
    b2Vec2 p;
    LayerMask mask;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!mask.Contains(c->gameObject()->layer()) || !f->TestPoint(p)) return true;
      // Ties go to the collider created first, so the answer does not depend on tree order.
      if (!found || c->GetInstanceID() < found->GetInstanceID()) found = c;
      // Returning true continues the query, which the tie rule needs in order to see each
      // candidate.
      return true;
    }
  } q;
  q.p.Set(point.x, point.y);
  q.mask = LayerMask(layerMask);
  b2AABB box;
  // The tiny box only gathers candidates; TestPoint above makes the exact decision.
  box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
  world_->QueryAABB(&q, box);
  return q.found;
}

RaycastHit2D PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                     uint32_t layerMask) {
  RaycastHit2D hit;
  const float len = glm::length(direction);
  const Vector2 dir = len > kEpsilon ? direction / len : Vector2(0.0f);
  // Box2D ray casts do not report a solid shape the ray starts inside, so that case is tested
  // first. It also runs for a zero direction, where the normal is zero.
  if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
    hit.collider = inside;
    hit.point = origin;
    hit.normal = -dir;
    return hit;
  }
  if (len <= kEpsilon || distance <= 0.0f) return hit;
  // A huge or infinite distance would give Box2D an unusable end point.
  distance = std::min(distance, 1e5f);
  struct Cast : b2RayCastCallback {
    LayerMask mask;
    Collider2D* found = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
      Collider2D* c = ColliderOf(f);
      // Returning -1 makes Box2D carry on as if this fixture were not there, leaving the ray's
      // length unchanged.
      if (!mask.Contains(c->gameObject()->layer())) return -1.0f;  // skip this one
      found = c;
      point = p;
      normal = n;
      fraction = frac;
      return frac;  // clip the ray: only nearer fixtures are reported from now on
    }
  } cast;
  cast.mask = LayerMask(layerMask);
  const Vector2 end = origin + dir * distance;
  world_->RayCast(&cast, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (!cast.found) return hit;
  hit.collider = cast.found;
  hit.point = Vector2(cast.point.x, cast.point.y);
  hit.normal = Vector2(cast.normal.x, cast.normal.y);
  hit.fraction = cast.fraction;
  // The fraction is relative to the clamped distance: on a ray cut to 100000, a hit at 500 has
  // fraction 0.005.
  hit.distance = cast.fraction * distance;
  return hit;
}

}  // namespace Engine
