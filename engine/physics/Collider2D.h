#pragma once
// Base of the 2D colliders (box, circle, capsule) in the XY plane, on Box2D. A collider belongs to the
// nearest Rigidbody2D on its object or a parent and is static otherwise. Fields may change at
// any time; the change reaches Box2D before the next step or query.
//
// Serialized fields: enabled, isTrigger, offset (+ each shape's own list).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace Engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  void SetEnabled(bool value) { SetEnabledInternal(value); }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // Shape centre in the object's local XY.
  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& value);

  Rigidbody2D* attachedRigidbody() const { return body2D_; }
  // Whether the world point (x, y) lies inside the shape.
  bool OverlapPoint(const Vector2& point) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void MarkShapeDirty();

  friend class PhysicsWorld2D;
  // Adds the shape's fixtures (AddFixture, at most kMaxFixtures) to `body`, centred at `centre`
  // in body space, turned by `angle` and sized by the object's scale.
  virtual void CreateFixtures(b2Body& body, const b2FixtureDef& def, const Vector2& centre, float angle,
                              const Vector2& scale) = 0;
  void AddFixture(b2Body& body, const b2FixtureDef& def, const b2Shape& shape);
  bool hasFixtures() const { return fixtureCount_ > 0; }

 private:
  bool isTrigger_ = false;
  Vector2 offset_{0.0f};

  // Maintained by PhysicsWorld2D.
  PhysicsWorld2D* world_ = nullptr;
  Rigidbody2D* body2D_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
  // A shape Box2D has no single primitive for (a capsule) is several fixtures of one collider.
  static constexpr int kMaxFixtures = 3;
  b2Fixture* fixtures_[kMaxFixtures] = {};
  int fixtureCount_ = 0;
  bool dirty_ = false;
};

}  // namespace Engine
