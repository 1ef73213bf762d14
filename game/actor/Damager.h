#pragma once
// The skater's receiver of harmful hits: a Death hit takes her vitality to 0, which ends the stage.
// Contact hits only record their attacker; knock-backs and falls are set by the gimmicks.
// Also pushes the model's ragdoll bodies when the model goes limp.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "game/actor/collision/IHit.h"

namespace Frostline::App::Game::Actor {

class Provider;

class Damager : public Engine::Behaviour, public Collision::IHit {
 public:
  FL_FIELDS(_DamageType, _DamageForce, _DamageTrans)
  Damager();
  ~Damager() override;

  Collision::DamageType _DamageType = Collision::DamageType::Contact;
  Engine::Vector3 _DamageForce{0.0f};
  Engine::Ref<Engine::Transform> _DamageTrans;  // the attacker of the last accepted hit
  Engine::Subject<Collision::HitParam> _HitStream;

  void OnHit(const Collision::HitParam& param) override { _HitStream.OnNext(param); }

 protected:
  virtual bool IsValidDamage(const Collision::HitParam& /*param*/) { return true; }
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void WatchRagdoll(Engine::GameObject* model);
  void Push(const std::vector<Engine::Rigidbody*>& bodies);

  Engine::Ref<Provider> provider_;
  Engine::Subscription ragdoll_;
  std::vector<Engine::Ref<Engine::Rigidbody>> pushed_;
  float pushTimeLeft_ = 0.0f;
};

}  // namespace Frostline::App::Game::Actor
