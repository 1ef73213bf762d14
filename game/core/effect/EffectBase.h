#pragma once
// A pooled particle effect: it hides itself when created and, once every particle system below it
// has died, calls OnFinished (its pool takes it back) and hides again.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Frostline::Core::Effect {

class EffectBase : public Engine::Behaviour {
 public:
  std::function<void()> OnFinished;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _Particles;

  // True while any particle system below is alive.
  bool IsParticleAlive() const;

 protected:
  void Awake() override;
  void Update() override;
};

// An effect that plays all its particle systems each time it is shown.
class EffectParticle : public EffectBase {
 protected:
  void OnEnable() override;
};

}  // namespace Frostline::Core::Effect
