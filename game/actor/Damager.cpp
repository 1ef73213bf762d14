/*
 * Hits enter through a stream, and a Death hit ends in zero vitality on the hub, which Controller
 * turns into the Dead status. Separately, the current model's ragdoll stream hands its bodies to
 * Push, which throws them once, and Update keeps turning them until the push time runs out.
 */
#include "game/actor/Damager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ForceMode.h"
#include "engine/rx/Rx.h"
#include "game/actor/IRagdoll.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/Provider.h"

namespace Frostline::App::Game::Actor {

namespace {
constexpr float kPushSeconds = 0.5f;
}

Damager::Damager() = default;
Damager::~Damager() = default;

void Damager::Awake() {
  provider_ = GetComponentInParent<Provider>(true);
  _HitStream.Where([this](const Collision::HitParam& p) { return IsValidDamage(p); })
      .Subscribe([this](const Collision::HitParam& p) {
        // Recorded before the type check, so Contact hits leave their attacker here too.
        _DamageTrans = p.Attacker;
        if (p.Type != Collision::DamageType::Death) return;
        if (Provider* hub = provider_.Get()) hub->SetVitality(0);
      })
      .AddTo(*this);
}

void Damager::Start() {
  WatchRagdoll(nullptr);
  if (ISkinChange* skin = GetComponentInChildren<ISkinChange>(true)) {
    skin->OnChange()
        .Subscribe([this](Engine::GameObject* const& model) { WatchRagdoll(model); })
        .AddTo(*this);
  }
}

void Damager::WatchRagdoll(Engine::GameObject* model) {
  // Dropping the old subscription first keeps a replaced model from pushing, even when the new one
  // has no ragdoll.
  ragdoll_.Dispose();
  IRagdoll* ragdoll =
      model ? model->GetComponentInChildren<IRagdoll>(true) : GetComponentInChildren<IRagdoll>(true);
  if (!ragdoll) return;
  ragdoll_ = ragdoll->OnRagdollObservable().Subscribe(
      [this](const std::vector<Engine::Rigidbody*>& bodies) { Push(bodies); });
}

void Damager::Push(const std::vector<Engine::Rigidbody*>& bodies) {
  const Engine::Vector3 f = transform()->forward();
  pushed_.clear();
  for (Engine::Rigidbody* b : bodies) {
    if (!b) continue;
    // VelocityChange ignores mass, so every body gets the same kick: facing (0, 0, 1) gives (0, 2,
    // -2).
    b->AddForce({-2.0f * f.x, 2.0f, -2.0f * f.z}, Engine::ForceMode::VelocityChange);
    pushed_.emplace_back(b);
  }
  pushTimeLeft_ = kPushSeconds;
}

void Damager::Update() {
  if (pushTimeLeft_ <= 0.0f) return;
  // The limp bodies tumble backwards for a moment.
  for (const auto& ref : pushed_) {
    // Bodies destroyed since the push are skipped.
    if (Engine::Rigidbody* b = ref.Get())
      b->AddRelativeTorque({-90.0f, 0.0f, 0.0f}, Engine::ForceMode::Acceleration);
  }
  pushTimeLeft_ -= Engine::Time::deltaTime();
}

}  // namespace Frostline::App::Game::Actor

FL_TYPE(Frostline::App::Game::Actor::Damager)
