// One physics step of a course: 300 static triggers and one kinematic attack capsule stretched
// over each step's travel, including contact diffing and message delivery.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

// A kinematic capsule sweeps down a lane of triggers, and this behaviour, on both the triggers and
// the skater, gives every contact message a receiver. Each step moves the skater, fits the capsule
// to the distance just covered, then runs the physics step and after it the contact pass. The step
// lambda carries the previous position from call to call, and warm-up and timed loop share it.
// Each timed step is also clocked singly, so that a median can be reported beside the benchmark's
// mean.
class Counter : public Behaviour {
 public:
  int contacts = 0;
  void OnTriggerEnter(Collider&) override { ++contacts; }
  void OnTriggerStay(Collider&) override { ++contacts; }
  void OnTriggerExit(Collider&) override { ++contacts; }
};

void BM_PhysicsStepCourse(benchmark::State& state) {
  World world;
  constexpr int kTriggers = 300;
  constexpr float kSpacing = 2.0f;
  // Triggers sit at z = 0, 2, ... 598, with x cycling through -0.8, 0 and 0.8.
  for (int i = 0; i < kTriggers; ++i) {
    GameObject* go = GameObject::Create("Item");
    // Items weave across the lane, as hearts and coins do on a course.
    go->transform()->SetPosition(Vector3(static_cast<float>(i % 3 - 1) * 0.8f, 0.5f, kSpacing * i));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(0.8f, 0.8f, 0.5f));
    go->AddComponent<Counter>();
  }
  GameObject* skater = GameObject::Create("Skater");
  skater->transform()->SetPosition(Vector3(0, 0.5f, -2));
  skater->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* capsule = skater->AddComponent<CapsuleCollider>();
  capsule->SetIsTrigger(true);
  capsule->SetRadius(0.4f);
  capsule->SetDirection(2);
  Counter* counter = skater->AddComponent<Counter>();
  PhysicsWorld& physics = PhysicsWorld::Of(&world);

  const float dt = 0.02f;
  const float speed = 15.0f;
  const float end = kSpacing * kTriggers;
  Vector3 previous = skater->transform()->position();
  auto step = [&] {
    Vector3 p = skater->transform()->position();
    // 15 m/s for 0.02 s is 0.3 m per step.
    p.z += speed * dt;
    if (p.z > end) {
      p.z = -2.0f;
      // Without this reset the jump back to the start would count as travel and stretch the
      // capsule over the whole lane. With it, the wrapping step has a length of 0.
      previous = p;
    }
    skater->transform()->SetPosition(p);
    const float m = glm::length(p - previous);
    capsule->SetHeight(m);
    // The centre lies halfway back along the travel: for a 0.3 m step it is 0.15 m behind the
    // skater, midway between the old and new positions.
    capsule->SetCenter(Vector3(0, 0, -0.5f * m));
    previous = p;
    physics.OnPhysicsStep(dt);
    physics.OnPhysicsContacts();
  };
  for (int i = 0; i < 500; ++i) step();  // warm-up: a full lap fills Bullet's pools

  std::vector<double> samples;
  // Reserved before the allocation count is read, so storing samples adds nothing to
  // allocs_per_step. Once the reserve is full, steps still run and count but their times are
  // dropped, because growing the vector would allocate.
  samples.reserve(1 << 22);
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const auto t1 = std::chrono::steady_clock::now();
    if (samples.size() < samples.capacity()) {
      samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    ++steps;
  }
  const uint64_t allocations = FrostlineBench::AllocationCount() - before;
  // Only the middle element is needed, so a partial ordering replaces a full sort. With an even
  // number of samples this is the upper of the two middle ones.
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  state.counters["median_us"] = samples.empty() ? 0.0 : samples[samples.size() / 2];
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  // This is the skater's own count, and it includes the warm-up steps.
  state.counters["contacts"] = counter->contacts;
}
BENCHMARK(BM_PhysicsStepCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
