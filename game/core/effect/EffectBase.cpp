/*
 * Runs one effect from its first showing to its end. Awake gathers the particle systems and hides
 * the object, and Update watches them until none is alive. An effect without particle systems
 * therefore finishes at its first Update.
 */
#include "game/core/effect/EffectBase.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace Frostline::Core::Effect {

bool EffectBase::IsParticleAlive() const {
  for (const auto& p : _Particles) {
    if (const Engine::ParticleSystem* ps = p.Get(); ps && ps->IsAlive()) return true;
  }
  return false;
}

void EffectBase::Awake() {
  _Particles.clear();
  for (Engine::ParticleSystem* ps : GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    _Particles.emplace_back(ps);
    ps->Reserve();  // now, with the pool: hidden below, the system wakes only when first shown
  }
  gameObject()->SetActive(false);
}

void EffectBase::Update() {
  if (IsParticleAlive()) return;
  // The callback runs before the object is hidden here, so the owner's return step comes first.
  if (OnFinished) OnFinished();
  gameObject()->SetActive(false);
}

void EffectParticle::OnEnable() {
  for (const auto& p : _Particles) {
    if (Engine::ParticleSystem* ps = p.Get()) ps->Play();
  }
}

}  // namespace Frostline::Core::Effect

FL_TYPE(Frostline::Core::Effect::EffectBase)
FL_TYPE(Frostline::Core::Effect::EffectParticle)
