// The overlap test trigger pairs use instead of Bullet's narrow phase must agree with what Bullet's
// own contact generation reports as touching, for every pair of the engine's shapes in any pose.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>

#include "engine/physics/ShapeOverlap.h"

namespace FrostlineTest {
namespace {

enum class Kind { Sphere, CapsuleY, CapsuleZ, Box, ThinBox };

std::unique_ptr<btCollisionShape> MakeShape(Kind k) {
  switch (k) {
    case Kind::Sphere:
      return std::make_unique<btSphereShape>(0.4f);
    case Kind::CapsuleY:
      return std::make_unique<btCapsuleShape>(0.3f, 1.0f);
    case Kind::CapsuleZ:
      return std::make_unique<btCapsuleShapeZ>(0.35f, 0.2f);
    case Kind::Box: {
      auto box = std::make_unique<btBoxShape>(btVector3(0.6f, 0.3f, 0.45f));
      return box;
    }
    case Kind::ThinBox: {  // as the engine builds thin boxes: a margin below Bullet's default
      auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
      box->setMargin(0.02f);
      box->setImplicitShapeDimensions(btVector3(1.2f, 0.04f, 0.7f) - btVector3(0.02f, 0.02f, 0.02f));
      return box;
    }
  }
  return nullptr;
}

// Bullet's answer: a fresh pair through the default dispatcher, touching when a contact point
// lies at distance <= 0. Also gives the deepest distance, to skip poses within rounding of the
// surface.
struct Reference {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  bool Touching(btCollisionShape& a, const btTransform& ta, btCollisionShape& b, const btTransform& tb,
                float& nearest) {
    btCollisionObject oa;
    btCollisionObject ob;
    oa.setCollisionShape(&a);
    ob.setCollisionShape(&b);
    oa.setWorldTransform(ta);
    ob.setWorldTransform(tb);
    world.addCollisionObject(&oa);
    world.addCollisionObject(&ob);
    world.performDiscreteCollisionDetection();
    nearest = 1e30f;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int p = 0; p < m->getNumContacts(); ++p) nearest = std::min(nearest, m->getContactPoint(p).getDistance());
    }
    world.removeCollisionObject(&oa);
    world.removeCollisionObject(&ob);
    return nearest <= 0.0f;
  }
};

TEST(ShapeOverlapTest, AgreesWithBulletsContactsForEveryShapePairAndPose) {
  const Kind kinds[] = {Kind::Sphere, Kind::CapsuleY, Kind::CapsuleZ, Kind::Box, Kind::ThinBox};
  Reference ref;
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> pos(-0.9f, 0.9f);
  std::uniform_real_distribution<float> angle(-3.2f, 3.2f);
  for (Kind ka : kinds) {
    for (Kind kb : kinds) {
      auto a = MakeShape(ka);
      auto b = MakeShape(kb);
      int touching = 0;
      int apart = 0;
      for (int i = 0; i < 400; ++i) {
        btTransform ta(btQuaternion(angle(rng), angle(rng), angle(rng)), btVector3(pos(rng), pos(rng), pos(rng)));
        btTransform tb(btQuaternion(angle(rng), angle(rng), angle(rng)), btVector3(pos(rng), pos(rng), pos(rng)));
        // Every fourth pose keeps the shapes axis-aligned, where faces and edges line up exactly.
        if (i % 4 == 0) {
          ta.setBasis(btMatrix3x3::getIdentity());
          tb.setBasis(btMatrix3x3::getIdentity());
        }
        float nearest = 0.0f;
        const bool expected = ref.Touching(*a, ta, *b, tb, nearest);
        if (std::abs(nearest) < 2e-3f) continue;  // within Bullet's tolerance of the surface
        const bool got = Engine::PhysicsDetail::ShapesOverlap(*a, ta, *b, tb);
        EXPECT_EQ(got, expected) << "shapes " << static_cast<int>(ka) << " / " << static_cast<int>(kb)
                                 << " pose " << i << " Bullet distance " << nearest;
        (expected ? touching : apart) += 1;
      }
      // Both outcomes are sampled, so agreement means something.
      EXPECT_GT(touching, 40) << static_cast<int>(ka) << " / " << static_cast<int>(kb);
      EXPECT_GT(apart, 40) << static_cast<int>(ka) << " / " << static_cast<int>(kb);
    }
  }
}

}  // namespace
}  // namespace FrostlineTest
