// One physics step of the skater's swinging hair and a burst of confetti (bodies that move only
// for the picture), simulated as a drawn run does and parked as a run that draws nothing does.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

void BM_PhysicsStepCosmetic(benchmark::State& state) {
  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(&world);
  physics.simulateCosmetic = state.range(0) != 0;
  GameObject* head = GameObject::Create("Head");
  head->transform()->SetPosition(Vector3(0, 1.6f, 0));
  auto* anchor = head->AddComponent<Rigidbody>();
  anchor->SetIsKinematic(true);
  anchor->SetUseGravity(false);
  // A ponytail as the costumes hang it: a light body on a spring joint with a small sphere.
  GameObject* tail = GameObject::Create("Ponytail");
  tail->transform()->SetParent(head->transform(), false);
  tail->transform()->SetLocalPosition(Vector3(0, 0.2f, -0.13f));
  auto* tailBody = tail->AddComponent<Rigidbody>();
  tailBody->SetMass(0.3f);
  tailBody->SetDrag(0.5f);
  tailBody->SetAngularDrag(3.0f);
  tailBody->SetCosmetic(true);
  auto* ball = tail->AddComponent<SphereCollider>();
  ball->SetCenter(Vector3(0, -0.192f, 0));
  ball->SetRadius(0.03f);
  auto* joint = tail->AddComponent<ConfigurableJoint>();
  joint->connectedBody = anchor;
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Limited;
  joint->lowAngularXLimit = -40;
  joint->highAngularXLimit = 60;
  joint->angularYLimit = 20;
  joint->angularZLimit = 40;
  joint->angularSpring = 5.0f;
  joint->angularDamper = 0.35f;
  // Ten confetti flakes: bodies without colliders.
  for (int i = 0; i < 10; ++i) {
    GameObject* flake = GameObject::Create("Confetti");
    flake->transform()->SetPosition(Vector3(0.3f * i, 4, 2));
    auto* rb = flake->AddComponent<Rigidbody>();
    rb->SetMass(0.05f);
    rb->SetDrag(0.9f);
    rb->SetAngularDrag(0.3f);
    rb->SetCosmetic(true);
  }
  const float dt = 0.02f;
  float z = 0.0f;
  auto step = [&] {
    z += 15.0f * dt;  // the skater's speed
    if (z > 1000.0f) z = 0.0f;
    head->transform()->SetPosition(Vector3(0, 1.6f, z));
    physics.OnPhysicsStep(dt);
    physics.OnPhysicsContacts();
  };
  for (int i = 0; i < 200; ++i) step();
  for (auto _ : state) step();
}
BENCHMARK(BM_PhysicsStepCosmetic)->Arg(1)->Arg(0)->ArgName("simulated")->Unit(benchmark::kMicrosecond);

}  // namespace
