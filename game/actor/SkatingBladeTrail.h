#pragma once
// A blade mark on the ice behind a skate. While the skate touches the ice the mark follows it, flat at
// ice level; when the skate lifts the mark is left where it is, and landing starts a fresh one. After
// she is out the last marks stay; a costume swap that removes the skate removes its mark too.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class TrailRenderer;
}

namespace Frostline::App::Game::Actor {

class Provider;

class SkatingBladeTrail : public Engine::Behaviour {
 public:
  static constexpr float IceHeight = 0.02f;
  static constexpr float DeadLifetime = 999.0f;

  float _ThresholdY = 0.14f;
  FL_FIELDS(_ThresholdY)

  bool lifted() const { return lifted_; }
  Engine::Transform* bone() const { return bone_.Get(); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Lie();

  Engine::Ref<Provider> hub_;
  Engine::Ref<Engine::TrailRenderer> trail_;
  Engine::Ref<Engine::Transform> bone_;
  bool lifted_ = false;
  bool shown_ = false;
  bool dead_ = false;
};

}  // namespace Frostline::App::Game::Actor
