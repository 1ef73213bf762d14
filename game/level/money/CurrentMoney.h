#pragma once
// The level's coin counter: follows the run's coins, counting up to bigger rises with an icon pop,
// and jumping straight to each value once the goal jump has begun. Hidden in bonus stages.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/level/money/CountUp.h"

namespace Frostline::App::Game::Money {

class CurrentMoney : public Engine::Behaviour {
 public:
  int shownValue() const { return shown_; }
  float countLength() const { return length_; }
  float countDelay() const { return delay_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateValue(int x);
  void Show(int value);

  Engine::Ref<Engine::Text> text_;
  Engine::Ref<Engine::Transform> icon_;
  CountUp countUp_;
  int shown_ = 0;
  int target_ = 0;
  float length_ = 0.5f;
  float delay_ = 0.5f;
  float popTimer_ = -1.0f;
};

}  // namespace Frostline::App::Game::Money
