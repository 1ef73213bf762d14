// A frame with 200 of the level designer's per-frame and per-step behaviours (physics pushes in world
// and body frames, constant drifts, depth switches) on their own bodies and props, against the same
// objects without them (the same bodies, moving and awake): the difference is the behaviours' own
// cost. Budget: no allocation per frame, and well inside the frame's share for game logic. And a
// frame of 12 generators that keep spawning short-lived props from their pools: no allocation
// either, once every pool has been round once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/ConstantVelocity.h"
#include "game/level/gimmick/Generator.h"
#include "game/level/gimmick/RigidForce.h"
#include "game/level/gimmick/RigidForceRelative.h"
#include "game/level/gimmick/RigidTorque.h"
#include "game/level/gimmick/RigidTorqueRelative.h"
#include "game/level/gimmick/ZDistanceDisabler.h"

using namespace Engine;
namespace Gimmick = Frostline::App::Game::Gimmick;

namespace {

constexpr int kCount = 200;

void BM_GimmicksFrame(benchmark::State& state) {
  const bool withBehaviours = state.range(0) != 0;
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  World world;
  GameObject::Create("GameController")->AddComponent<Frostline::App::Manager::GameController>();
  GameObject* skater = GameObject::Create("Skater");
  skater->SetTag(std::string(Frostline::App::Tag::Player));
  for (int i = 0; i < kCount; ++i) {
    const int kind = i % 6;
    GameObject* go = GameObject::Create("Gimmick");
    go->transform()->SetPosition(Vector3(static_cast<float>(i % 20) * 3.0f, 2.0f, 1000.0f + static_cast<float>(i)));
    if (kind < 5) {
      auto* body = go->AddComponent<Rigidbody>();
      body->SetUseGravity(false);
      body->SetDrag(0.0f);
      body->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));  // awake in both runs, so only the behaviours differ
    }
    if (!withBehaviours) continue;
    switch (kind) {
      case 0: go->AddComponent<Gimmick::RigidForce>()->_Force = Vector3(0.0f, 0.0f, 1e-3f); break;
      case 1: go->AddComponent<Gimmick::RigidForceRelative>()->_Force = Vector3(1e-3f, 0.0f, 0.0f); break;
      case 2: go->AddComponent<Gimmick::RigidTorque>()->_Torque = Vector3(0.0f, 1e-3f, 0.0f); break;
      case 3: go->AddComponent<Gimmick::RigidTorqueRelative>()->_Torque = Vector3(1e-3f, 0.0f, 0.0f); break;
      case 4: go->AddComponent<Gimmick::ConstantVelocity>()->_LifeTime = 1e9f; break;
      default: go->AddComponent<Gimmick::ZDistanceDisabler>()->_Distance = 1e6f; break;
    }
  }
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);  // starts, first steps, warm-up
  float z = 0.0f;
  int64_t frames = 0;
  const uint64_t before = FrostlineBench::AllocationCount();
  for (auto _ : state) {
    z += 10.0f / 60.0f;  // the skater moves on, so the depth switches keep testing
    skater->transform()->SetPosition(Vector3(0.0f, 0.0f, z));
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["behaviours"] = withBehaviours ? kCount : 0;
}
BENCHMARK(BM_GimmicksFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_GeneratorsFrame(benchmark::State& state) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  World world;
  ContentStore& store = AssetSystem::Install(world).store();
  // A balloon's shape: a drifting body with a lifetime and a part below it.
  const auto balloon = Prefab::Parse(Json::parse(R"({"Name": "Balloon", "Components": [
      {"Type": "Rigidbody", "Fields": {"useGravity": false}},
      {"Type": "Frostline.App.Game.Gimmick.ConstantVelocity", "Fields": {"_Speed": 2, "_LifeTime": 1}}],
      "Children": [{"Name": "Ball"}]})"),
                                     "bench.prefab", store, store.errors());
  constexpr int kGenerators = 12;
  for (int i = 0; i < kGenerators; ++i) {
    GameObject* go = GameObject::Create("Spout");
    go->SetActive(false);
    go->transform()->SetPosition(Vector3(static_cast<float>(i) * 3.0f, 0.0f, 0.0f));
    auto* gen = go->AddComponent<Gimmick::Generator>();
    gen->_Template = balloon;
    gen->_Interval = 0.1f;
    gen->_PoolSize = 11;  // a second's worth, and the one spawned as the first goes back
    go->SetActive(true);
  }
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60.0);  // every pool round once
  int64_t frames = 0;
  const uint64_t before = FrostlineBench::AllocationCount();
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(FrostlineBench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_GeneratorsFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
