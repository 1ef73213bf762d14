#pragma once
// Ends its object's life after a while: back to the generator that spawned it, or destroyed.
// `LifeSpan` is the count behind it, kept in game time from the first frame it is asked, so a
// spawned copy needs no timer of its own and starts over when it is spawned again.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/level/gimmick/IRespawn.h"

namespace Frostline::App::Game::Gimmick {

class LifeSpan {
 public:
  // True once `seconds` have passed since the first call after construction or Restart.
  bool Over(float seconds);
  // The seconds left of `seconds` (all of them before the first Over).
  double Remaining(float seconds) const;
  void Restart() { start_ = -1.0; }

 private:
  double start_ = -1.0;
};

class LifeTime : public Engine::Behaviour, public IRespawn {
 public:
  float _LifeTime = 5.0f;  // seconds
  FL_FIELDS(_LifeTime)

  void OnRespawn() override { life_.Restart(); }

 protected:
  void Update() override;

 private:
  LifeSpan life_;
};

}  // namespace Frostline::App::Game::Gimmick
