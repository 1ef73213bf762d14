#pragma once
// A spectator beside the course: bobs gently while waiting and jumps for joy a moment after each
// rewarded success of the skater. Only a spectator in a drawn view moves.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "game/core/data/SmallRecords.h"

namespace Frostline::App::Game::Gimmick {

class People : public Engine::Behaviour {
 public:
  // Seconds: the spectator's own start phase and cheering delay are drawn from this range.
  Frostline::Data::MinMaxDataFloat _Delay{0.0f, 0.3f};
  FL_FIELDS(_Delay)

  // Height scale over the timer, shared by every spectator.
  static const Engine::AnimationCurve& CurveIdle();
  static const Engine::AnimationCurve& CurveSuccess();

  bool cheering() const { return cheer_; }
  bool visible() const { return visible_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool InView() const;

  float delay_ = 0.0f;
  float timer_ = 0.0f;
  bool cheer_ = false;
  bool visible_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
