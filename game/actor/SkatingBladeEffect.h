#pragma once
// Ice spray under a skate: it sprays while the skate touches the ice during play and stops while the
// skate is lifted (a jump, a fall) and once she is out.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Frostline::App::Game::Actor {

class Provider;

class SkatingBladeEffect : public Engine::Behaviour {
 public:
  float _ThresholdY = 0.14f;
  FL_FIELDS(_ThresholdY)

  bool lifted() const { return lifted_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Ref<Provider> hub_;
  Engine::Ref<Engine::ParticleSystem> particles_;
  bool lifted_ = false;
};

}  // namespace Frostline::App::Game::Actor
