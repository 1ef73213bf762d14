#pragma once
// The skater's own effects: speed lines from the trail-line pool once she has matched a pose (more
// often with every match, three at a time during a spin), the spin star, and the burst at her centre
// for every rewarded match.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/effects/MoveLineData.h"

namespace Frostline::App::Pooler {
class Pooler;
}

namespace Frostline::App::Game::Actor {

class Provider;

class Effector : public Engine::Behaviour {
 public:
  static constexpr float StartInterval = 1.0f;
  static constexpr float SpinInterval = 0.3f;
  static constexpr float IntervalStep = 0.2f;

  Engine::Ref<Engine::Transform> _SpinStar;
  FL_FIELDS(_SpinStar)

  float interval() const { return interval_; }
  float lineTimer() const { return lineTimer_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Line(int index);
  void ShowStar(bool shown);

  Engine::Ref<Provider> hub_;
  Engine::Ref<App::Pooler::Pooler> pool_;
  App::Effect::MoveLineData record_;
  float lineTimer_ = 0.0f;
  float interval_ = StartInterval;
  bool starShown_ = false;  // once per lifetime
};

}  // namespace Frostline::App::Game::Actor
